# cmake -DSource=DIR -DTree=DIR -DGenerator=NAME [-DOptions=-DNAME=VALUE;...]
#       -P BuildExplorerPage.cmake
# Builds the explorer's page in Tree, configuring Tree first, with Generator
# and Options, where it has no cache yet: once configured, the tree's own
# build reruns its configuration when that changes.
if(NOT EXISTS "${Tree}/CMakeCache.txt")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${Source}" -B "${Tree}"
                  -G "${Generator}" -DDEMOS_EXPLORER=ON -DBUILD_TESTING=OFF
                  -DCMAKE_BUILD_TYPE=Release ${Options}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${Tree}" --target explorer
                COMMAND_ERROR_IS_FATAL ANY)
