# Build settings and helpers shared by the programs, their tests,
# benchmarks and figures.

if(DEMOS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# For tests that run a program's main in-process: in the sanitizer build,
# the leak suppressions of what that main keeps until exit by design (the
# path quoted, as the sanitizers' options allow, for a clone under a path
# with spaces).
set(DEMOS_IN_PROCESS_ENVIRONMENT "")
if(DEMOS_SANITIZE)
  set(DEMOS_IN_PROCESS_ENVIRONMENT
    "LSAN_OPTIONS=string_append::suppressions='${PROJECT_SOURCE_DIR}/tests/lsan.supp'")
endif()

# add_missing_test(Name Message): where a kind of test can't be had for want
# of a tool, a test that fails saying so, so that the kind never vanishes:
# it prints the message, and WILL_FAIL makes its success a failure.
function(add_missing_test Name Message)
  add_test(NAME ${Name}.missing COMMAND ${CMAKE_COMMAND} -E echo "${Message}")
  set_tests_properties(${Name}.missing PROPERTIES WILL_FAIL ON)
endfunction()

# find_tools(Missing Variable:Package:Command[:Command...] ...)
# Looks for each tool's commands into the cache variable Variable, and sets
# Missing to the Debian packages, space-separated, of those not found.
function(find_tools Missing)
  set(Packages "")
  foreach(Tool IN LISTS ARGN)
    string(REPLACE ":" ";" Tool ${Tool})
    list(POP_FRONT Tool Variable Package)
    find_program(${Variable} NAMES ${Tool})
    if(NOT ${Variable})
      list(APPEND Packages ${Package})
    endif()
  endforeach()
  list(JOIN Packages " " Packages)
  set(${Missing} "${Packages}" PARENT_SCOPE)
endfunction()

# Warnings for every target of the project; CMAKE_COMPILE_WARNING_AS_ERROR
# makes them errors.
function(demo_warnings Target)
  target_compile_options(${Target} PRIVATE
    -Wall -Wextra -Wpedantic -Wformat=2 -Wshadow)
endfunction()

# add_demo_program(Target SOURCES ... [LIBRARIES ...])
# A demonstration program, installed to bin and run by the run target. It
# links only what it uses (-Wl,--as-needed), so the C++ runtime stays out of
# a program that needs only C's heap and stdio: start-up is most of what
# these programs cost.
function(add_demo_program Target)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "" "SOURCES;LIBRARIES")
  add_executable(${Target} ${Arg_SOURCES})
  target_link_libraries(${Target} PRIVATE ${Arg_LIBRARIES})
  if(EMSCRIPTEN)
    # Built for the explorer's sources only; no program to run.
    set_target_properties(${Target} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  target_link_options(${Target} PRIVATE -Wl,--as-needed)
  demo_warnings(${Target})
  install(TARGETS ${Target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY DEMO_PROGRAMS ${Target})
endfunction()

# add_program_targets(): called once all programs are added, the targets
# programs, which builds them and says where they are, and run, which runs
# each in turn.
function(add_program_targets)
  get_property(Programs GLOBAL PROPERTY DEMO_PROGRAMS)
  set(Paths "")
  set(Runs "")
  foreach(Program IN LISTS Programs)
    list(APPEND Paths COMMAND ${CMAKE_COMMAND} -E echo "  $<TARGET_FILE:${Program}>")
    list(APPEND Runs COMMAND ${Program})
  endforeach()
  add_custom_target(programs COMMAND ${CMAKE_COMMAND} -E echo "Programs built:"
                    ${Paths} VERBATIM)
  add_dependencies(programs ${Programs})
  add_custom_target(run ${Runs} USES_TERMINAL VERBATIM)
endfunction()

# add_program_library(Program Library)
# The program's own sources once more, with main renamed to <Program>Main,
# as a static library for its tests and benchmark; built once however many
# trees ask for it.
function(add_program_library Program Library)
  if(TARGET ${Library})
    return()
  endif()
  get_target_property(Sources ${Program} SOURCES)
  get_target_property(Directory ${Program} SOURCE_DIR)
  list(TRANSFORM Sources PREPEND ${Directory}/)
  add_library(${Library} STATIC ${Sources})
  target_compile_definitions(${Library} PRIVATE main=${Program}Main)
  target_include_directories(${Library} PUBLIC ${Directory})
  demo_warnings(${Library})
endfunction()
