# SPDX-License-Identifier: MIT
# The training runs of the profile-guided build (cmake -P):
#   -DPROGRAM=     the instrumented program
#   -DINPUT_TOOL=  profile_training_input
#   -DPROFILE_DIR= where the program leaves its counts: emptied first, since
#                  counts add up over runs
#   -DWORK_DIR=    for the inputs and outputs
#   -DSTAMP=       written when the counts are there
# Mostly the dialogue over a file of numbers, the use the program is made
# fast for; the other modes a little, so that their code is not laid out as
# never run.
foreach(var PROGRAM INPUT_TOOL PROFILE_DIR WORK_DIR STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "FpshowProfileTraining.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PROFILE_DIR})
file(MAKE_DIRECTORY ${PROFILE_DIR} ${WORK_DIR})

function(make_input kind count file)
  execute_process(COMMAND ${INPUT_TOOL} ${kind} ${count} OUTPUT_FILE ${WORK_DIR}/${file}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "profile training: ${INPUT_TOOL} ${kind} ${count} failed: ${status}")
  endif()
endfunction()

# One run; its exit status must be 0 (every number shown, or the input's end).
function(train input)
  execute_process(COMMAND ${PROGRAM} ${ARGN} INPUT_FILE ${WORK_DIR}/${input}
                  OUTPUT_FILE ${WORK_DIR}/output ERROR_FILE ${WORK_DIR}/errors
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "profile training: fpshow ${ARGN} < ${input} ended with ${status}")
  endif()
endfunction()

make_input(numbers 100000 numbers)
make_input(numbers 3000 few-numbers)
make_input(words 2000 words)
train(numbers)
train(few-numbers --format=tsv)
train(few-numbers --format=json)
train(few-numbers --explain)
train(words --decode)
train(words --decode=pic --format=tsv)
train(few-numbers 1.5 -0.1 3.4028235E38 1E-45)

file(GLOB_RECURSE counts ${PROFILE_DIR}/*.gcda)
if(NOT counts)
  message(FATAL_ERROR "profile training: the runs left no counts in ${PROFILE_DIR}")
endif()
file(TOUCH ${STAMP})
