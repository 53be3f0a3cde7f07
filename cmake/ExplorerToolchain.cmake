# Included before project() when DEMOS_EXPLORER is on: the tree is the
# explorer page alone, compiled with Emscripten. Finds Emscripten's CMake
# toolchain beside emcc (or takes EMSCRIPTEN_TOOLCHAIN as given), node and
# the modules Emscripten's tools need, and esbuild, and says in one message
# every Debian package the machine lacks.
include(${CMAKE_CURRENT_LIST_DIR}/Tools.cmake)
find_tools(Missing EMCC:emscripten:emcc NODE:nodejs:node ESBUILD:esbuild:esbuild)
set(EmccDirectory "")
if(EMCC)
  # Debian's emcc is a link into Emscripten's own folder.
  file(REAL_PATH "${EMCC}" EmccReal)
  get_filename_component(EmccDirectory "${EmccReal}" DIRECTORY)
endif()
find_file(EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  HINTS "${EmccDirectory}/cmake/Modules/Platform"
  DOC "Emscripten's CMake toolchain file")
if(EMCC AND NOT EXISTS "${EMSCRIPTEN_TOOLCHAIN}")
  list(APPEND Missing "emscripten (its CMake toolchain, not beside ${EMCC})")
endif()
# Debian's Emscripten links with scripts that need node's acorn module,
# which node does not look for where Debian puts it: beside node's own
# prefix.
set(NodePrefix /usr/bin)
if(NODE)
  get_filename_component(NodePrefix "${NODE}" DIRECTORY)
endif()
find_path(EMSCRIPTEN_NODE_PATH acorn/package.json
  HINTS "${NodePrefix}/../share/nodejs" "${NodePrefix}/../lib/node_modules"
  DOC "Where the JavaScript modules of Emscripten's tools are")
if(NOT EMSCRIPTEN_NODE_PATH)
  list(APPEND Missing node-acorn)
endif()
if(Missing)
  missing_message(Message "The explorer's page needs" "${Missing}" "the same command")
  message(FATAL_ERROR "${Message}")
endif()
set(CMAKE_TOOLCHAIN_FILE "${EMSCRIPTEN_TOOLCHAIN}")
