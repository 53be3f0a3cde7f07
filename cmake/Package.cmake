# `make package`: a Debian package of the three programs and the README.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DEMOS_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Doubly linked list, LCS and recursive sum demonstrations")
set(CPACK_PACKAGE_DESCRIPTION
    "Three small console programs, each running one classic algorithm on fixed, built-in data and printing what it did: ListDemo (a doubly linked list), LCSDemo (longest common subsequence by plain recursion, with its table) and SumDemo (an array's sum by recursion on its tail).")
set(CPACK_PACKAGE_CONTACT "Classic algorithm demos maintainers <maintainers@demos.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
