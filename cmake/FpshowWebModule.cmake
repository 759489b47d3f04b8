# SPDX-License-Identifier: MIT
# The web build's product: the program as one JavaScript file with its
# WebAssembly module inside (site/fpshow-module.js), beside the static page
# of web/ that calls it (site/index.html). One file with the module inside
# is what a page opened from the file system can load: it may not fetch a
# separate .wasm, and node's fetch would stumble over one too.
set(FPSHOW_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(FPSHOW_WEB_EXPORTS _fpshow_run _fpshow_output _fpshow_output_size _fpshow_error
                       _fpshow_error_size _malloc _free)
string(REPLACE ";" "," FPSHOW_WEB_EXPORTS "${FPSHOW_WEB_EXPORTS}")

add_executable(fpshow_web program/web_main.cpp)
target_link_libraries(fpshow_web PRIVATE fpshow_program)
fpshow_target_options(fpshow_web)
set_target_properties(fpshow_web PROPERTIES OUTPUT_NAME fpshow-module SUFFIX .js
                                            RUNTIME_OUTPUT_DIRECTORY ${FPSHOW_SITE_DIR})
target_link_options(fpshow_web PRIVATE
  -fwasm-exceptions
  -sMODULARIZE=1 -sEXPORT_NAME=createFpshowModule
  -sSINGLE_FILE=1 -sENVIRONMENT=web,node -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=${FPSHOW_WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=HEAPU8)

# The page's own files, copied beside the module at every build.
set(FPSHOW_PAGE_FILES index.html fpshow-runner.js fpshow-page.js fpshow-page.css)
set(page_outputs)
foreach(file IN LISTS FPSHOW_PAGE_FILES)
  add_custom_command(OUTPUT ${FPSHOW_SITE_DIR}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file}
                             ${FPSHOW_SITE_DIR}/${file}
                     DEPENDS ${PROJECT_SOURCE_DIR}/web/${file})
  list(APPEND page_outputs ${FPSHOW_SITE_DIR}/${file})
endforeach()
add_custom_target(fpshow_page ALL DEPENDS ${page_outputs})
add_dependencies(fpshow_page fpshow_web)
