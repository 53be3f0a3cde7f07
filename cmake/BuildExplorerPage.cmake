# cmake -DSource=DIR -DTree=DIR -DGenerator=NAME [-DOptions=-DNAME=VALUE;...]
#       -P BuildExplorerPage.cmake
# Builds the explorer's page in Tree, configuring Tree first unless it holds
# a finished configuration made with Generator and Options: once
# configured, the tree's own build reruns its configuration when its
# sources change. A configuration that failed (Emscripten not installed,
# say) leaves a cache without the project's name, or no build files; such
# a tree, or one made with another generator, is configured afresh, so that
# installing what was missing is all it takes.
cmake_minimum_required(VERSION 3.25)
set(Cache "${Tree}/CMakeCache.txt")
set(Configure "")
if(NOT EXISTS "${Cache}")
  set(Configure "new")
else()
  file(STRINGS "${Cache}" Entries REGEX "^[A-Za-z_][A-Za-z0-9_]*:[A-Z]+=")
  set(Cached_CMAKE_PROJECT_NAME "")
  set(Cached_CMAKE_GENERATOR "")
  foreach(Entry IN LISTS Entries)
    string(REGEX MATCH "^([^:]+):[A-Z]+=(.*)$" Entry "${Entry}")
    set(Cached_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  if(Generator MATCHES "Ninja")
    set(BuildFile "${Tree}/build.ninja")
  else()
    set(BuildFile "${Tree}/Makefile")
  endif()
  if(Cached_CMAKE_PROJECT_NAME STREQUAL "" OR NOT EXISTS "${BuildFile}"
     OR NOT Cached_CMAKE_GENERATOR STREQUAL Generator)
    set(Configure "fresh")
  else()
    foreach(Option IN LISTS Options)
      if(Option MATCHES "^-D([^:=]+)(:[A-Z]+)?=(.*)$")
        if(NOT "${Cached_${CMAKE_MATCH_1}}" STREQUAL "${CMAKE_MATCH_3}")
          set(Configure "again")
        endif()
      endif()
    endforeach()
  endif()
endif()

if(Configure)
  set(Fresh "")
  if(Configure STREQUAL "fresh")
    # --fresh drops the cache; the other generator's files would be left.
    file(REMOVE_RECURSE "${Tree}/CMakeFiles")
    set(Fresh --fresh)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" ${Fresh} -S "${Source}" -B "${Tree}"
                  -G "${Generator}" -DDEMOS_EXPLORER=ON -DBUILD_TESTING=OFF
                  -DCMAKE_BUILD_TYPE=Release ${Options}
                  OUTPUT_QUIET ERROR_VARIABLE Errors RESULT_VARIABLE Status)
  if(NOT Status EQUAL 0)
    # The configuration's own errors, said once: what it lacks and the
    # package to install, without its call stacks or this script's.
    string(REGEX MATCHALL "CMake Error[^\n]*:\n(  [^\n]*\n)+" Found "${Errors}")
    set(Said "")
    foreach(Error IN LISTS Found)
      string(REGEX REPLACE "^CMake Error[^\n]*\n" "" Error "${Error}")
      string(REGEX REPLACE "\n?  Call Stack.*" "" Error "${Error}")
      string(REGEX REPLACE "[ \n]+" " " Error "${Error}")
      string(STRIP "${Error}" Error)
      string(APPEND Said "${Error}\n")
    endforeach()
    if(Said STREQUAL "")
      set(Said "${Errors}")
    endif()
    message(FATAL_ERROR "${Said}")
  endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${Tree}" --target explorer
                COMMAND_ERROR_IS_FATAL ANY)
