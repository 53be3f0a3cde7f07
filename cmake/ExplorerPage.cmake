# In the native build: the explorer's page, for its browser tests and its
# cost measurement, built by a CMake run of its own (it needs Emscripten's
# toolchain) in one tree, DEMOS_EXPLORER_DIR: by default the preset
# explorer's, which `make explorer` builds too. The target explorer_page
# configures and builds it.
include(ExternalProject)
set(DEMOS_EXPLORER_DIR ${PROJECT_SOURCE_DIR}/build-explorer CACHE PATH
    "Build directory of the explorer's page, shared by every native build")
set(EXPLORER_PAGE ${DEMOS_EXPLORER_DIR}/page/index.html)
set(EXPLORER_LCS_MODULE ${DEMOS_EXPLORER_DIR}/explorer/lcs_module.js)
ExternalProject_Add(explorer_page
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${DEMOS_EXPLORER_DIR}
  CMAKE_CACHE_ARGS -DDEMOS_EXPLORER:BOOL=ON -DBUILD_TESTING:BOOL=OFF
                   -DCMAKE_BUILD_TYPE:STRING=Release
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target explorer
  BUILD_BYPRODUCTS ${EXPLORER_PAGE} ${EXPLORER_LCS_MODULE}
  INSTALL_COMMAND ""
  # Its own build knows what changed; this one can't.
  BUILD_ALWAYS ON
  EXCLUDE_FROM_ALL ON
  USES_TERMINAL_CONFIGURE ON USES_TERMINAL_BUILD ON)
