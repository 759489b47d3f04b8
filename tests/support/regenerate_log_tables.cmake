# SPDX-License-Identifier: MIT
# Runs the log table generator and fails unless its output is the checked-in
# table byte for byte.
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/tools/gen_log_tables.py
                OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tools/gen_log_tables.py failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE_DIR}/src/numeric/log_tables.cpp
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "src/numeric/log_tables.cpp is not what tools/gen_log_tables.py writes")
endif()
