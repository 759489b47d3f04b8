# SPDX-License-Identifier: MIT
# Installation of the man page and the Debian package built by CPack.
# The program's own install rule is in src/CMakeLists.txt.
#
# The installed man page is man/fpshow.1 with the project's version put in
# its title line. `cmake --install` puts it uncompressed under share/man/man1;
# the Debian package ships it gzipped, as Debian policy asks for man pages
# (cmake/PackagingGzipManPages.cmake runs on CPack's staging tree), with
# the copyright file and the changelog Debian asks for
# (cmake/PackagingDebianFiles.cmake).

set(FPSHOW_MAN_PAGE ${PROJECT_BINARY_DIR}/man/fpshow.1)
configure_file(${PROJECT_SOURCE_DIR}/man/fpshow.1 ${FPSHOW_MAN_PAGE} @ONLY)

# The web build's release artifact is a zip of the static site.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWebZip.cmake)
  return()
endif()

# Windows builds make a zip instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindowsZip.cmake)
  return()
endif()

install(FILES ${FPSHOW_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fpshow)
set(CPACK_PACKAGE_VENDOR "The fpshow authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "show how a decimal number is held in binary floating point")
set(CPACK_PACKAGE_DESCRIPTION
    "fpshow reads decimal numbers, one a line, at the terminal or from a file,\n\
and writes three lines for each: the binary exponent and the first 32 binary\n\
digits of the fraction, the IEEE 754 single-precision bit pattern, and the\n\
same value in the 32-bit floating-point layout of PIC microcontrollers.\n\
Every bit is computed with exact integer and IEEE double arithmetic, so the\n\
output is the same on every platform.")
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_PACKAGE_NAME fpshow)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The project has no mail domain of its own yet: the address is in the
# reserved .invalid domain, so that no mail goes to someone else. Set a
# real role address here once there is one.
set(FPSHOW_MAINTAINER "fpshow maintainers <maintainers@fpshow.invalid>" CACHE STRING
    "Maintainer field of the Debian package: a name and a role address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FPSHOW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: is derived from the libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

find_program(FPSHOW_DPKG dpkg)
if(FPSHOW_DPKG)
  execute_process(COMMAND ${FPSHOW_DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

set(CPACK_FPSHOW_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_FPSHOW_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackagingGzipManPages.cmake
                            ${PROJECT_SOURCE_DIR}/cmake/PackagingDebianFiles.cmake)

include(CPack)
