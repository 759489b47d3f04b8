# SPDX-License-Identifier: MIT
# Renders the man page for readers without man(1), as on Windows: plain
# text with CR LF line ends that any editor or `type` shows, and, when
# mandoc is there, an HTML page.
#   cmake -DPAGE=fpshow.1 -DOUT_DIR=dir [-DMANDOC=path] [-DGROFF=path] -P RenderManual.cmake
if(MANDOC)
  execute_process(COMMAND ${MANDOC} -Tascii ${PAGE} OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${MANDOC} -Thtml ${PAGE} OUTPUT_VARIABLE html COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${OUT_DIR}/fpshow.html "${html}")
elseif(GROFF)
  execute_process(COMMAND ${GROFF} -man -Tascii -P-c ${PAGE}
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
else()
  message(FATAL_ERROR "neither mandoc nor groff found to render ${PAGE}")
endif()
# Bold and underline are typed over with backspaces: keep the plain letter.
string(ASCII 8 backspace)
string(REGEX REPLACE "[^\n]${backspace}" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT_DIR}/fpshow.txt "${text}")
