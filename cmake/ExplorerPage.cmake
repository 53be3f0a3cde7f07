# In the native build: the explorer's page, for its browser tests and its
# cost measurement, built by the target explorer_page in one tree,
# DEMOS_EXPLORER_DIR: by default build-explorer/, which `make explorer`
# builds too (cmake/ExplorerTree.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/ExplorerTree.cmake)
set(DEMOS_EXPLORER_DIR ${PROJECT_SOURCE_DIR}/build-explorer CACHE PATH
    "Build directory of the explorer's page, shared by every native build")
set(EXPLORER_PAGE ${DEMOS_EXPLORER_DIR}/page/index.html)
set(EXPLORER_LCS_MODULE ${DEMOS_EXPLORER_DIR}/explorer/lcs_module.js)
# What the page's build read off the programs' sources (explorer/CMakeLists.txt).
set(EXPLORER_DERIVED ${DEMOS_EXPLORER_DIR}/explorer/built/derived.json)
add_explorer_tree(explorer_page ${DEMOS_EXPLORER_DIR})

# The page with wrapped answers (explorer/CMakeLists.txt), for the browser
# tests alone: a tree of its own in this build directory.
set(EXPLORER_WRAPPED_DIR ${CMAKE_BINARY_DIR}/explorer-wrapped-answers)
set(EXPLORER_WRAPPED_PAGE ${EXPLORER_WRAPPED_DIR}/page/index.html)
add_explorer_tree(explorer_page_wrapped_answers ${EXPLORER_WRAPPED_DIR}
                  -DDEMOS_EXPLORER_WRAPPED_ANSWERS=ON)

# The browser tests' packages (playwright-core, axe-core, Lighthouse), as
# explorer/tests/package-lock.json pins them, installed once into this
# build directory's npm/ by the target explorer_npm, wherever npm is: for
# the browser tests, make explorer-cost and make explorer-audit alike, and
# installed again only when the lockfile changes.
find_tools(MissingNpm NPM:npm:npm)
set(EXPLORER_NPM_MODULES ${CMAKE_BINARY_DIR}/npm/node_modules)
if(NOT MissingNpm)
  set(Lock ${PROJECT_SOURCE_DIR}/explorer/tests)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/npm)
  add_custom_command(OUTPUT ${EXPLORER_NPM_MODULES}/.package-lock.json
    COMMAND ${CMAKE_COMMAND} -E copy ${Lock}/package.json ${Lock}/package-lock.json
            ${CMAKE_BINARY_DIR}/npm
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/npm_ci.sh ${NPM}
    DEPENDS ${Lock}/package.json ${Lock}/package-lock.json
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/npm
    COMMENT "Installing the browser tests' packages (playwright-core, axe-core, Lighthouse)"
    VERBATIM)
  add_custom_target(explorer_npm DEPENDS ${EXPLORER_NPM_MODULES}/.package-lock.json)
endif()
