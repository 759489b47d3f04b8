# SPDX-License-Identifier: MIT
# The Windows package: a zip (cpack -G ZIP) whose folder holds fpshow.exe,
# the licence, README.txt (the first steps in cmd and PowerShell) and the
# manual rendered for reading without man(1), with the Windows examples
# and wording of man/fpshow-windows.*, as fpshow.txt and, when mandoc
# renders it, fpshow.html.
find_program(FPSHOW_MANDOC mandoc)
find_program(FPSHOW_GROFF groff)
set(manual_dir ${PROJECT_BINARY_DIR}/manual)
set(manual_files ${manual_dir}/fpshow.txt)
if(FPSHOW_MANDOC)
  list(APPEND manual_files ${manual_dir}/fpshow.html)
endif()
if(FPSHOW_MANDOC OR FPSHOW_GROFF)
  add_custom_command(
    OUTPUT ${manual_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${manual_dir}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${FPSHOW_MAN_PAGE} -DOUT_DIR=${manual_dir}
            -DMANDOC=${FPSHOW_MANDOC} -DGROFF=${FPSHOW_GROFF}
            -DWINDOWS_SECTIONS=${PROJECT_SOURCE_DIR}/man/fpshow-windows.sections
            -DWINDOWS_SUBSTITUTIONS=${PROJECT_SOURCE_DIR}/man/fpshow-windows.substitutions
            -P ${PROJECT_SOURCE_DIR}/cmake/RenderManual.cmake
    DEPENDS ${FPSHOW_MAN_PAGE} ${PROJECT_SOURCE_DIR}/cmake/RenderManual.cmake
            ${PROJECT_SOURCE_DIR}/man/fpshow-windows.sections
            ${PROJECT_SOURCE_DIR}/man/fpshow-windows.substitutions
    COMMENT "Rendering the manual for the Windows zip")
  add_custom_target(fpshow_manual ALL DEPENDS ${manual_files})
  install(FILES ${manual_files} DESTINATION .)
else()
  message(WARNING "neither mandoc nor groff found: the Windows zip will have no manual")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# README.txt with the version put in and CR LF line ends, as Notepad and
# `type` show any text file.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
               ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fpshow)
set(CPACK_PACKAGE_VENDOR "fpshow developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME fpshow-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
