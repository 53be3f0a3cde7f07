# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the package's staged files,
# before it builds the package: says which Debian packages the packaging
# needs and lacks (PackageTools.cmake), then strips the programs as
# Debian's own packaging does, the sections that only describe the build
# included.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTools.cmake)

file(GLOB Programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/bin/*")
foreach(Program IN LISTS Programs)
  execute_process(COMMAND "${CPACK_DEMOS_STRIP}" --remove-section=.comment
                          --remove-section=.note "${Program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
