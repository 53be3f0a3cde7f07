# cmake -DOutput=FILE -P OutputToFile.cmake -- COMMAND [ARGUMENT...]
# Runs COMMAND with its arguments, its standard output written to FILE.
# When it fails, FILE is removed, so that the build runs it again, and so
# does this script.
set(Command "")
set(Seen OFF)
math(EXPR Last "${CMAKE_ARGC} - 1")
foreach(k RANGE ${Last})
  if(Seen)
    list(APPEND Command "${CMAKE_ARGV${k}}")
  elseif(CMAKE_ARGV${k} STREQUAL "--")
    set(Seen ON)
  endif()
endforeach()
if(NOT Output OR NOT Command)
  message(FATAL_ERROR "usage: cmake -DOutput=FILE -P OutputToFile.cmake -- COMMAND [ARGUMENT...]")
endif()
execute_process(COMMAND ${Command} OUTPUT_FILE "${Output}"
                RESULT_VARIABLE Status)
if(NOT Status EQUAL 0)
  file(REMOVE "${Output}")
  message(FATAL_ERROR "${Command} failed: ${Status}")
endif()
