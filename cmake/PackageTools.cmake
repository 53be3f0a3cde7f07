# cmake -P PackageTools.cmake, or included: fails, naming them, where the
# Debian packages that building the Debian package needs are missing. `make
# package` runs it before anything else, so that this is all it says; CPack
# runs it too (PackageStage.cmake), for a package built without make. It
# looks on PATH, where CPack finds the tools.
include(${CMAKE_CURRENT_LIST_DIR}/Tools.cmake)
# A program found must be one that can run; the policy is this file's alone.
cmake_policy(PUSH)
cmake_policy(SET CMP0109 NEW)
set(Missing "")
foreach(Tool file:file dpkg-shlibdeps:dpkg-dev)
  string(REPLACE ":" ";" Tool ${Tool})
  list(GET Tool 0 Command)
  list(GET Tool 1 Package)
  find_program(Found_${Command} ${Command} NO_CACHE)
  if(NOT Found_${Command})
    list(APPEND Missing ${Package})
  endif()
endforeach()
cmake_policy(POP)
if(Missing)
  missing_message(Message "make package needs" "${Missing}" "make package")
  message(FATAL_ERROR "${Message}")
endif()
