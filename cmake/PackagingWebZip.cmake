# SPDX-License-Identifier: MIT
# The web package: a zip (cpack -G ZIP) whose folder holds the static page,
# the module and the licence: unpacked anywhere, index.html opens from the
# file system or from any static web host.
install(DIRECTORY ${PROJECT_BINARY_DIR}/site/ DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fpshow)
set(CPACK_PACKAGE_VENDOR "The fpshow authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME web)
set(CPACK_PACKAGE_FILE_NAME fpshow-${PROJECT_VERSION}-web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
