# The Debian package of the programs and their documentation (target
# package, or cpack --preset). Its one-line description is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DEMOS_PACKAGE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# Debian's extended description, in lines of under 80 columns.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Each runs on fixed, built-in data and prints what it did. ListDemo builds,"
  "lists and releases a doubly linked list of integers; LCSDemo finds the"
  "longest common subsequence of two strings by plain recursion and prints"
  "the table of what it reached; SumDemo sums an array by recursion on its"
  "tail.")
set(CPACK_PACKAGE_CONTACT "Classic algorithm demos maintainers <maintainers@demos.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Before CPack builds the package, PackageStage.cmake names the packages
# the packaging lacks, and strips the programs in the package (the build
# tree's keep their symbols).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStage.cmake)
set(CPACK_DEMOS_STRIP ${CMAKE_STRIP})

# The Debian changelog, its newest entry the project's version. A package
# whose version has no Debian revision is native: its changelog is
# changelog.gz.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in changelog @ONLY)
add_compressed(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog changelog
               ${CMAKE_INSTALL_DOCDIR})
include(CPack)
