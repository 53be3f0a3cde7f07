# add_explorer_tree(Target Tree [-DNAME=VALUE...]): the target Target
# builds the explorer's page (explorer/, a project of its own, compiled
# with Emscripten) in the build tree Tree, configured with the options
# given. It configures Tree once, and again only when the options change
# or the configuration failed (Emscripten missing, say: installing it is
# all it takes); its build runs every time, and reruns the tree's own
# configuration when the tree's sources change, so that a page module
# changed is bundled again. Its step stamps live in Tree, so that a tree
# deleted is configured and built afresh rather than taken as done; and
# since ExternalProject writes records of its own there as this tree is
# configured, which its steps read, a tree deleted makes this tree
# configure again (the file configured, one of its inputs). A tree
# keeps the generator it was made with (`make explorer` picks its own), as
# its cache says when this tree is configured; a new one takes this tree's.
include_guard(GLOBAL)
include(ExternalProject)
function(add_explorer_tree Target Tree)
  set(Generator ${CMAKE_GENERATOR})
  if(EXISTS ${Tree}/CMakeCache.txt)
    file(STRINGS ${Tree}/CMakeCache.txt Made REGEX "^CMAKE_GENERATOR:INTERNAL=.")
    list(TRANSFORM Made REPLACE "^[^=]*=" "")
    if(Made)
      set(Generator ${Made})
    endif()
  endif()
  set(Stamps ${Tree}/CMakeFiles/${Target}-stamp)
  ExternalProject_Add(${Target}
    SOURCE_DIR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../explorer
    PREFIX ${CMAKE_CURRENT_BINARY_DIR}/${Target}
    BINARY_DIR ${Tree}
    STAMP_DIR ${Stamps}
    CMAKE_GENERATOR ${Generator}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release ${ARGN}
    CONFIGURE_HANDLED_BY_BUILD ON
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${Tree} --target explorer
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)
  file(TOUCH ${Stamps}/configured)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${Stamps}/configured)
endfunction()
