# Build settings and helpers shared by the programs, their tests,
# benchmarks and figures, and by the explorer's tree (explorer/).
include_guard(GLOBAL)
# The repository's top, in either tree.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH DEMOS_SOURCE_DIR)

# An unset build type gives an optimised build.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(DEMOS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# The hardening Debian builds its packages with: fortified libc calls
# (printf becomes __printf_chk, which checks its format's %n) where the
# optimiser can see object sizes, and every symbol bound at start-up, so
# that the relocation tables can be read-only for the whole run. The
# sanitizers replace those libc calls, and an unoptimised build can't
# fortify them; Emscripten's libc has no fortified calls.
if(NOT DEMOS_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options(
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()

# The sanitizers' options, VARIABLE=OPTIONS, that every test of a
# DEMOS_SANITIZE tree runs with, however it is run (a preset, plain ctest,
# ctest -R): the tree's test file sets them in CTest's environment, ahead of
# any the caller gives, which win (sanitizer_environment()).
set(DEMOS_SANITIZER_OPTIONS
  "ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
function(sanitizer_environment)
  if(NOT DEMOS_SANITIZE)
    return()
  endif()
  set(File ${CMAKE_BINARY_DIR}/SanitizerOptions.cmake)
  set(Lines "")
  foreach(Setting IN LISTS DEMOS_SANITIZER_OPTIONS)
    string(REGEX MATCH "^([^=]+)=(.*)$" Setting "${Setting}")
    set(Variable ${CMAKE_MATCH_1})
    string(APPEND Lines "if(DEFINED ENV{${Variable}})\n"
      "  set(ENV{${Variable}} \"${CMAKE_MATCH_2}:\$ENV{${Variable}}\")\n"
      "else()\n  set(ENV{${Variable}} \"${CMAKE_MATCH_2}\")\nendif()\n")
  endforeach()
  file(WRITE ${File} "${Lines}")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${File})
endfunction()

# For tests that run a program's main in-process: in the sanitizer build,
# the leak suppressions of what that main keeps until exit by design. The
# path is quoted for the sanitizers, which split their options at spaces.
set(DEMOS_IN_PROCESS_ENVIRONMENT "")
if(DEMOS_SANITIZE)
  set(DEMOS_IN_PROCESS_ENVIRONMENT
    "LSAN_OPTIONS=string_append::suppressions='${DEMOS_SOURCE_DIR}/tests/lsan.supp'")
endif()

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
  set_property(GLOBAL APPEND PROPERTY DEMO_PROGRAMS ${Target})
  if(EMSCRIPTEN)
    # Built for the explorer's sources only; no program to run.
    set_target_properties(${Target} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  target_link_options(${Target} PRIVATE -Wl,--as-needed)
  demo_warnings(${Target})
  install(TARGETS ${Target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_manual_page(${Target})
endfunction()

# add_compressed(Target Source Installed Destination): the file Source,
# compressed as Debian wants documentation (gzip -9n, so that the bytes do
# not depend on the time), built by the target Target with everything and
# installed in Destination as Installed.gz.
function(add_compressed Target Source Installed Destination)
  set(Copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${Installed})
  add_custom_command(OUTPUT ${Copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${Source} ${Copy}
    COMMAND gzip -9nf ${Copy}
    DEPENDS ${Source} COMMENT "Compressing ${Installed}" VERBATIM)
  add_custom_target(${Target} ALL DEPENDS ${Copy}.gz)
  install(FILES ${Copy}.gz DESTINATION ${Destination})
endfunction()

# add_manual_page(Program): the program's manual page, Program.1 beside its
# sources, installed in section 1.
function(add_manual_page Program)
  set(Page ${CMAKE_CURRENT_SOURCE_DIR}/${Program}.1)
  if(NOT EXISTS ${Page})
    message(FATAL_ERROR "${Program} has no manual page: ${Page}")
  endif()
  add_compressed(${Program}_manual_page ${Page} ${Program}.1
                 ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# add_program_targets(): called once all programs are added, the targets
# programs, which builds them and says where they are, and run, which runs
# each in turn, under a line "== Program".
function(add_program_targets)
  get_property(Programs GLOBAL PROPERTY DEMO_PROGRAMS)
  set(Paths "")
  set(Runs "")
  foreach(Program IN LISTS Programs)
    list(APPEND Paths COMMAND ${CMAKE_COMMAND} -E echo "  $<TARGET_FILE:${Program}>")
    list(APPEND Runs COMMAND ${CMAKE_COMMAND} -E echo "== ${Program}"
         COMMAND ${Program})
  endforeach()
  add_custom_target(programs COMMAND ${CMAKE_COMMAND} -E echo "Programs built:"
                    ${Paths} COMMENT "Where the programs are" VERBATIM)
  add_dependencies(programs ${Programs})
  add_custom_target(run ${Runs} USES_TERMINAL VERBATIM)
endfunction()
