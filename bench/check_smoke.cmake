# cmake -P check_smoke.cmake -- PROGRAM [COUNTER...]
# Runs the Google Benchmark program PROGRAM briefly, its report in JSON, and
# checks what it ran against what it registers, as it lists them
# (--benchmark_list_tests): each benchmark it lists ran, under its name with
# its arguments, without error and with iterations > 0, each of its runs
# setting every COUNTER; it ran nothing it does not list; both runs of
# PROGRAM exit with status 0. Reads the report's fields, never its text, so
# the library's version and the machine's paths don't matter. Prints a
# "FAIL: " line for each failed check, then exits 1; or an "ok: " line.
cmake_minimum_required(VERSION 3.25)
set(Arguments "")
set(Seen OFF)
math(EXPR Last "${CMAKE_ARGC} - 1")
foreach(k RANGE ${Last})
  if(Seen)
    list(APPEND Arguments "${CMAKE_ARGV${k}}")
  elseif(CMAKE_ARGV${k} STREQUAL "--")
    set(Seen ON)
  endif()
endforeach()
list(POP_FRONT Arguments Program)
if(NOT Program)
  message(FATAL_ERROR "usage: cmake -P check_smoke.cmake -- PROGRAM [COUNTER...]")
endif()
set(Counters ${Arguments})
set(Failures "")

# Ends the check: every failure named, or one line saying what passed.
function(finish)
  if(Failures)
    foreach(Failure IN LISTS Failures)
      message(NOTICE "FAIL: ${Failure}")
    endforeach()
    message(FATAL_ERROR "${Program}: its run failed the checks above")
  endif()
  message(NOTICE "ok: ${ARGV0}")
endfunction()

execute_process(COMMAND "${Program}" --benchmark_list_tests
                RESULT_VARIABLE Status OUTPUT_VARIABLE Listed
                ERROR_VARIABLE Errors)
if(NOT Status EQUAL 0)
  list(APPEND Failures "--benchmark_list_tests: exit status ${Status}, expected 0: ${Errors}")
  finish()
endif()
# One name a line, into a CMake list: the names registered here (a function's
# name, then its arguments, "/"-separated) hold no ";" or brackets, which a
# list would split or join on.
string(REGEX REPLACE "\n+$" "" Listed "${Listed}")
string(REPLACE "\n" ";" Listed "${Listed}")
if(NOT Listed)
  list(APPEND Failures "--benchmark_list_tests lists no benchmark")
  finish()
endif()

execute_process(COMMAND "${Program}" --benchmark_min_time=0.001
                        --benchmark_format=json
                RESULT_VARIABLE Status OUTPUT_VARIABLE Report
                ERROR_VARIABLE Errors)
if(NOT Status EQUAL 0)
  list(APPEND Failures "the run: exit status ${Status}, expected 0: ${Errors}")
endif()
string(JSON Runs ERROR_VARIABLE Error LENGTH "${Report}" benchmarks)
if(Error)
  list(APPEND Failures "the run's report is not JSON with a list of benchmarks: ${Error}")
  finish()
endif()

# Each run of an iteration, by its name; aggregates (a fitted complexity,
# repetitions' means) are made from those runs.
set(Ran "")
if(Runs GREATER 0)
  math(EXPR LastRun "${Runs} - 1")
  foreach(k RANGE ${LastRun})
    string(JSON Run GET "${Report}" benchmarks ${k})
    string(JSON Name GET "${Run}" name)
    string(JSON Type ERROR_VARIABLE Error GET "${Run}" run_type)
    if(Error OR NOT Type STREQUAL "iteration")
      continue()
    endif()
    list(APPEND Ran "${Name}")
    if(NOT Name IN_LIST Listed)
      list(APPEND Failures "${Name} ran, but is not listed")
    endif()
    # error_occurred before Google Benchmark 1.8, skipped after.
    foreach(Field error_occurred skipped)
      string(JSON Value ERROR_VARIABLE Error GET "${Run}" ${Field})
      if(NOT Error AND Value)
        string(JSON Why ERROR_VARIABLE Error GET "${Run}" error_message)
        list(APPEND Failures "${Name} failed (${Field}): ${Why}")
      endif()
    endforeach()
    string(JSON Iterations ERROR_VARIABLE Error GET "${Run}" iterations)
    if(Error OR NOT Iterations MATCHES "^[0-9]+$" OR NOT Iterations GREATER 0)
      list(APPEND Failures "${Name} ran ${Iterations} iterations, expected more than 0")
    endif()
    foreach(Counter IN LISTS Counters)
      string(JSON Type ERROR_VARIABLE Error TYPE "${Run}" ${Counter})
      if(Error OR NOT Type STREQUAL "NUMBER")
        list(APPEND Failures "${Name} set no counter ${Counter}")
      endif()
    endforeach()
  endforeach()
endif()
foreach(Name IN LISTS Listed)
  if(NOT Name IN_LIST Ran)
    list(APPEND Failures "${Name} is listed, but never ran")
  endif()
endforeach()

list(LENGTH Listed Count)
list(JOIN Counters ", " Set)
if(Set)
  set(Set ", each run setting ${Set}")
endif()
finish("each of the ${Count} benchmarks listed ran, without error and with iterations${Set}")
