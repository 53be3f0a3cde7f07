# Included before project() when DEMOS_EXPLORER is on: the tree is the
# explorer page alone, compiled with Emscripten. Finds Emscripten's CMake
# toolchain beside emcc (or takes EMSCRIPTEN_TOOLCHAIN as given), and says
# plainly, with the Debian package to install, what the machine lacks.
find_program(EMCC emcc)
set(EmccDirectory "")
if(EMCC)
  # Debian's emcc is a link into Emscripten's own folder.
  file(REAL_PATH "${EMCC}" EmccReal)
  get_filename_component(EmccDirectory "${EmccReal}" DIRECTORY)
endif()
find_file(EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  HINTS "${EmccDirectory}/cmake/Modules/Platform"
  DOC "Emscripten's CMake toolchain file")
if(NOT EMCC OR NOT EXISTS "${EMSCRIPTEN_TOOLCHAIN}")
  message(FATAL_ERROR "The explorer needs Emscripten's compiler and its CMake "
    "toolchain, not found (Debian: emscripten).")
endif()
set(CMAKE_TOOLCHAIN_FILE "${EMSCRIPTEN_TOOLCHAIN}")

# Emscripten's tools are node scripts; the page's build embeds with node too.
find_program(NODE node)
if(NOT NODE)
  message(FATAL_ERROR "The explorer's build needs node (Debian: nodejs).")
endif()
# Debian's Emscripten links with scripts that need node's acorn module,
# which node does not look for where Debian puts it: beside node's own
# prefix.
get_filename_component(NodePrefix "${NODE}" DIRECTORY)
find_path(EMSCRIPTEN_NODE_PATH acorn/package.json
  HINTS "${NodePrefix}/../share/nodejs" "${NodePrefix}/../lib/node_modules"
  DOC "Where the JavaScript modules of Emscripten's tools are")
if(NOT EMSCRIPTEN_NODE_PATH)
  message(FATAL_ERROR "Emscripten's tools need node's acorn module, not found "
    "(Debian: node-acorn).")
endif()
