# SPDX-License-Identifier: MIT
# The Windows package: a zip (cpack -G ZIP) whose folder holds fpshow.exe,
# the licence and the manual rendered for reading without man(1), as
# fpshow.txt and, when mandoc renders it, fpshow.html.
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
            -P ${PROJECT_SOURCE_DIR}/cmake/RenderManual.cmake
    DEPENDS ${FPSHOW_MAN_PAGE} ${PROJECT_SOURCE_DIR}/cmake/RenderManual.cmake
    COMMENT "Rendering the manual for the Windows zip")
  add_custom_target(fpshow_manual ALL DEPENDS ${manual_files})
  install(FILES ${manual_files} DESTINATION .)
else()
  message(WARNING "neither mandoc nor groff found: the Windows zip will have no manual")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fpshow)
set(CPACK_PACKAGE_VENDOR "fpshow developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME fpshow-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
