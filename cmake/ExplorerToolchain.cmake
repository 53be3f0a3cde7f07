# Included before project() by the explorer's tree (explorer/), compiled
# with Emscripten. Finds Emscripten's CMake toolchain beside emcc (or takes
# EMSCRIPTEN_TOOLCHAIN as given), node and the modules Emscripten's tools
# need, and esbuild; sets ExplorerMissing to one message naming every
# Debian package the machine lacks, or to nothing.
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
# prefix, wherever a link to node is.
set(NodePrefix /usr/bin)
if(NODE)
  file(REAL_PATH "${NODE}" NodeReal)
  get_filename_component(NodePrefix "${NodeReal}" DIRECTORY)
endif()
find_path(EMSCRIPTEN_NODE_PATH acorn/package.json
  HINTS "${NodePrefix}/../share/nodejs" "${NodePrefix}/../lib/node_modules"
  DOC "Where the JavaScript modules of Emscripten's tools are")
if(NOT EMSCRIPTEN_NODE_PATH)
  list(APPEND Missing node-acorn)
endif()
set(ExplorerMissing "")
if(Missing)
  missing_message(ExplorerMissing "The explorer's page needs" "${Missing}"
                  "the same command")
endif()
set(CMAKE_TOOLCHAIN_FILE "${EMSCRIPTEN_TOOLCHAIN}")
