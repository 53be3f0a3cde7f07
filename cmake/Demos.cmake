# Build settings shared by the three programs and their tests.

if(DEMOS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Warnings for every target of the project.
function(demo_warnings Target)
  target_compile_options(${Target} PRIVATE
    -Wall -Wextra -Wpedantic -Wformat=2 -Wshadow
    $<$<BOOL:${DEMOS_WERROR}>:-Werror>)
endfunction()

# A demonstration program. It links only what it uses, so the C++ runtime
# stays out of a program that needs only C's heap and stdio: start-up is most
# of what these programs cost.
function(add_demo_program Target)
  add_executable(${Target} ${ARGN})
  demo_warnings(${Target})
  target_link_options(${Target} PRIVATE -Wl,--as-needed)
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
endfunction()

# Program-level tests: the whole output byte for byte against Expected, and
# the exit status and message when standard output can't be written. The
# program names itself by its target name in that message.
function(add_program_tests Target Expected)
  set(Check ${PROJECT_SOURCE_DIR}/cmake/check_program.sh)
  foreach(Mode output full closed)
    if(Mode STREQUAL output)
      set(Arg ${Expected})
    else()
      set(Arg ${Target})
    endif()
    add_test(NAME ${Target}.${Mode}
             COMMAND sh ${Check} ${Mode} $<TARGET_FILE:${Target}> ${Arg})
  endforeach()
endfunction()
