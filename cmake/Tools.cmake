# Finding the tools the build and its tests need, and saying, one way,
# what is missing. Included by the project and by the scripts that run
# before or outside it (ExplorerToolchain.cmake, PackageTools.cmake).
include_guard(GLOBAL)
set(DEMOS_PREREQUISITES ${CMAKE_CURRENT_LIST_DIR}/../prerequisites.txt)

# missing_message(Out Subject Packages Command): the one sentence for what
# is missing, "<Subject> the Debian package nodejs: install it, then run
# <Command> again.", Subject holding its verb ("make figures needs"), and
# Packages a list, "packages ...: install them" for more than one.
function(missing_message Out Subject Packages Command)
  list(LENGTH Packages Count)
  list(JOIN Packages " " Names)
  if(Count EQUAL 1)
    set(Text "${Subject} the Debian package ${Names}: install it")
  else()
    set(Text "${Subject} the Debian packages ${Names}: install them")
  endif()
  set(${Out} "${Text}, then run ${Command} again." PARENT_SCOPE)
endfunction()

# minimum_version(Out Package): the oldest version of Package that
# prerequisites.txt allows ("nodejs (>= 18.19) | ..."), or "" for any.
function(minimum_version Out Package)
  file(STRINGS ${DEMOS_PREREQUISITES} Lines REGEX "^[^ ]+ +\\(>= [0-9.]+\\)")
  set(Version "")
  foreach(Line IN LISTS Lines)
    string(REGEX MATCH "^([^ ]+) +\\(>= ([0-9.]+)\\)" Found "${Line}")
    if(CMAKE_MATCH_1 STREQUAL Package)
      set(Version ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(${Out} "${Version}" PARENT_SCOPE)
endfunction()

# tool_version(Out Path): the first dotted number Path --version prints;
# asked once a configuration, however many directories look for the tool
# (npm takes a good part of a second to answer).
function(tool_version Out Path)
  get_property(Known GLOBAL PROPERTY "DEMOS_TOOL_VERSION ${Path}" SET)
  if(NOT Known)
    execute_process(COMMAND "${Path}" --version OUTPUT_VARIABLE Said
                    ERROR_QUIET TIMEOUT 60)
    set(Version "")
    if(Said MATCHES "([0-9]+(\\.[0-9]+)+)")
      set(Version ${CMAKE_MATCH_1})
    endif()
    set_property(GLOBAL PROPERTY "DEMOS_TOOL_VERSION ${Path}" "${Version}")
  endif()
  get_property(Version GLOBAL PROPERTY "DEMOS_TOOL_VERSION ${Path}")
  set(${Out} "${Version}" PARENT_SCOPE)
endfunction()

# A candidate of find_tools' search: one at least DemosMinimum, the
# minimum of the tool being looked for.
function(demos_new_enough Result Path)
  tool_version(Version "${Path}")
  if(Version VERSION_LESS DemosMinimum)
    set(${Result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# find_tools(Missing Variable:Package:Command[:Command...] ...)
# Looks for each tool's commands into the cache variable Variable, and sets
# Missing to the Debian packages, a list, of those not found. Where
# prerequisites.txt names a minimum version of the package, only a command
# that old or newer is taken, and one too old is said in Missing
# ("nodejs (18.19 or newer, node is 16.20.2)"). A cached command that is
# gone or too old is looked for again, so that an upgrade is seen by the
# next configuration.
function(find_tools Missing)
  set(Packages "")
  foreach(Tool IN LISTS ARGN)
    string(REPLACE ":" ";" Tool ${Tool})
    list(POP_FRONT Tool Variable Package)
    minimum_version(DemosMinimum ${Package})
    if(${Variable})
      set(Cached TRUE)
      if(NOT EXISTS "${${Variable}}")
        set(Cached FALSE)
      elseif(DemosMinimum)
        demos_new_enough(Cached "${${Variable}}")
      endif()
      if(NOT Cached)
        unset(${Variable} CACHE)
      endif()
    endif()
    if(DemosMinimum)
      find_program(${Variable} NAMES ${Tool} VALIDATOR demos_new_enough)
    else()
      find_program(${Variable} NAMES ${Tool})
    endif()
    if(${Variable})
      continue()
    endif()
    set(Version "")
    unset(Old)
    if(DemosMinimum)
      find_program(Old NAMES ${Tool} NO_CACHE)
      if(Old)
        tool_version(Version "${Old}")
      endif()
    endif()
    if(Version AND Version VERSION_LESS DemosMinimum)
      list(GET Tool 0 Name)
      list(APPEND Packages
           "${Package} (${DemosMinimum} or newer, ${Name} is ${Version})")
    else()
      list(APPEND Packages ${Package})
    endif()
  endforeach()
  set(${Missing} "${Packages}" PARENT_SCOPE)
endfunction()

# add_missing_target(Target Message): where what Target builds lacks a
# tool, a target that fails saying Message. The message is read from a file
# written here rather than given on the command line, so that Ninja, which
# shows a failed command's line, shows the message once.
function(add_missing_target Target Message)
  set(File ${CMAKE_CURRENT_BINARY_DIR}/${Target}.missing)
  file(WRITE ${File} "${Message}\n")
  add_custom_target(${Target} COMMAND ${CMAKE_COMMAND} -E cat ${File}
                    COMMAND ${CMAKE_COMMAND} -E false
                    COMMENT "What ${Target} needs" VERBATIM)
endfunction()

# add_missing_test(Name Message): where a kind of test can't be had for want
# of a tool, configuring says so, and the test Name.missing prints Message
# and is skipped, so that the kind shows among the tests that did not run.
# With DEMOS_EVERY_TEST (the CI presets) it fails instead: there every kind
# must run.
function(add_missing_test Name Message)
  message(STATUS "Left out: ${Message}")
  add_test(NAME ${Name}.missing COMMAND ${CMAKE_COMMAND} -E echo "${Message}")
  if(DEMOS_EVERY_TEST)
    set_tests_properties(${Name}.missing PROPERTIES WILL_FAIL ON)
  else()
    set_tests_properties(${Name}.missing PROPERTIES SKIP_REGULAR_EXPRESSION ".")
  endif()
endfunction()
