# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the package's staged files,
# before it builds the package: says which Debian packages the packaging
# needs and lacks, then strips the programs as Debian's own packaging does,
# the sections that only describe the build included.
# A program found must be one that can run.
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
if(Missing)
  list(JOIN Missing " " Missing)
  message(FATAL_ERROR "The Debian package needs the Debian packages "
    "${Missing}: install them, then run this again.")
endif()

file(GLOB Programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/bin/*")
foreach(Program IN LISTS Programs)
  execute_process(COMMAND "${CPACK_DEMOS_STRIP}" --remove-section=.comment
                          --remove-section=.note "${Program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
