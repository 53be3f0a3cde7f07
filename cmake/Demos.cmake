# Build settings shared by the three programs, their tests and benchmarks.

if(DEMOS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Run by the memory and budget checks; memcheck is pointless under the
# sanitizers, which replace the allocator.
find_program(VALGRIND valgrind)
if(DEMOS_BUDGETS)
  if(NOT VALGRIND)
    message(FATAL_ERROR "DEMOS_BUDGETS needs valgrind (Debian: valgrind)")
  endif()
  if(DEMOS_SANITIZE OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "DEMOS_BUDGETS measures the Release build only")
  endif()
endif()

# Targets that build every program and every benchmark.
add_custom_target(programs)
if(DEMOS_BENCHMARKS)
  add_custom_target(benchmarks)
endif()

# Warnings for every target of the project; CMAKE_COMPILE_WARNING_AS_ERROR
# makes them errors.
function(demo_warnings Target)
  target_compile_options(${Target} PRIVATE
    -Wall -Wextra -Wpedantic -Wformat=2 -Wshadow)
endfunction()

# add_demo_program(Target SOURCES ... [LIBRARIES ...] EXPECTED File
#                  [LEAVES Bytes Blocks] BUDGET Instructions)
# A demonstration program, installed to bin, and its tests. EXPECTED is its
# whole output; LEAVES is what it may hold on the heap at exit, by design
# (nothing unless given); BUDGET bounds its run's instruction count. It links only what it uses, so the C++ runtime stays out of a
# program that needs only C's heap and stdio: start-up is most of what these
# programs cost.
function(add_demo_program Target)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "EXPECTED;BUDGET"
                        "SOURCES;LIBRARIES;LEAVES")
  add_executable(${Target} ${Arg_SOURCES})
  target_link_libraries(${Target} PRIVATE ${Arg_LIBRARIES})
  demo_warnings(${Target})
  target_link_options(${Target} PRIVATE -Wl,--as-needed)
  install(TARGETS ${Target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_dependencies(programs ${Target})
  set_property(GLOBAL APPEND PROPERTY DEMO_PROGRAMS ${Target})
  if(NOT Arg_LEAVES)
    set(Arg_LEAVES 0 0)
  endif()
  if(BUILD_TESTING)
    add_program_tests(${Target} "${Arg_EXPECTED}" "${Arg_LEAVES}"
                      "${Arg_BUDGET}")
  endif()
endfunction()

# add_program_library(Program Library)
# The program's own sources once more, with main renamed to <Program>Main,
# as a library for its tests and benchmark.
function(add_program_library Program Library)
  get_target_property(Sources ${Program} SOURCES)
  add_library(${Library} STATIC ${Sources})
  target_compile_definitions(${Library} PRIVATE main=${Program}Main)
  target_include_directories(${Library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  demo_warnings(${Library})
endfunction()

# A GoogleTest executable, its cases registered with CTest one by one.
function(add_demo_test Target)
  add_executable(${Target} ${ARGN})
  demo_warnings(${Target})
  target_link_libraries(${Target} PRIVATE GTest::gtest_main)
  gtest_discover_tests(${Target} DISCOVERY_TIMEOUT 30)
endfunction()

# A Google Benchmark executable (with DEMOS_BENCHMARKS), run by `make bench`
# and never by the tests.
function(add_demo_bench Target)
  add_executable(${Target} ${ARGN})
  demo_warnings(${Target})
  target_link_libraries(${Target} PRIVATE benchmark::benchmark_main)
  add_dependencies(benchmarks ${Target})
  set_property(GLOBAL APPEND PROPERTY DEMO_BENCHMARKS ${Target})
endfunction()

# The checks of a whole program run, labelled "program":
#   .output        standard output equals Expected byte for byte;
#   .full          standard output on a full device;
#   .linebuffered  the same, line-buffered, so only the error indicator tells;
#   .closed        standard output closed;
# then, labelled "memcheck", what is left on the heap at exit is exactly
# Leaves ("Bytes Blocks"): under valgrind memcheck, or under LeakSanitizer in
# the sanitizer build; and, labelled "budget" (DEMOS_BUDGETS), the run's
# instruction count under callgrind within Budget.
function(add_program_tests Target Expected Leaves Budget)
  set(Check sh ${PROJECT_SOURCE_DIR}/cmake/check_program.sh)
  set(Program $<TARGET_FILE:${Target}>)
  set(Measure sh ${PROJECT_SOURCE_DIR}/cmake/check_resources.sh)
  add_test(NAME ${Target}.output COMMAND ${Check} output ${Program} ${Expected})
  foreach(Mode full linebuffered closed)
    add_test(NAME ${Target}.${Mode} COMMAND ${Check} ${Mode} ${Program} ${Target})
  endforeach()
  set_tests_properties(${Target}.output ${Target}.full ${Target}.linebuffered
                       ${Target}.closed PROPERTIES LABELS program)
  if(DEMOS_SANITIZE)
    # The leak check below counts every block; these runs check the output.
    set_tests_properties(${Target}.output ${Target}.full ${Target}.linebuffered
      ${Target}.closed PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
    # stdbuf preloads its library ahead of the sanitizer runtime.
    set_property(TEST ${Target}.linebuffered APPEND PROPERTY ENVIRONMENT
                 "ASAN_OPTIONS=verify_asan_link_order=0")
    add_test(NAME ${Target}.leaks COMMAND ${Measure} lsan ${Program} ${Leaves})
    set_tests_properties(${Target}.leaks PROPERTIES LABELS memcheck)
  elseif(VALGRIND)
    add_test(NAME ${Target}.memcheck
             COMMAND ${Measure} memcheck ${Program} ${Leaves} ${VALGRIND})
    set_tests_properties(${Target}.memcheck PROPERTIES LABELS memcheck)
  endif()
  if(DEMOS_BUDGETS)
    add_test(NAME ${Target}.budget
             COMMAND ${Measure} budget ${Program} ${Budget} ${VALGRIND})
    set_tests_properties(${Target}.budget PROPERTIES LABELS budget)
  endif()
endfunction()

# Writes build/programs.txt and build/benchmarks.txt: each program's and
# benchmark's path, one a line, for the Makefile.
function(write_demo_manifests)
  foreach(Kind PROGRAMS BENCHMARKS)
    get_property(Targets GLOBAL PROPERTY DEMO_${Kind})
    set(Paths "")
    foreach(Target IN LISTS Targets)
      string(APPEND Paths "$<TARGET_FILE:${Target}>\n")
    endforeach()
    string(TOLOWER ${Kind} Name)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${Name}.txt CONTENT "${Paths}")
  endforeach()
endfunction()
