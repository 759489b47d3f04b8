# SPDX-License-Identifier: MIT
# Builds the native program from the same sources, with the host's own
# compiler and no toolchain file: cmake -DSOURCE=DIR -DBINARY=DIR -P this.
foreach(step
        "-S;${SOURCE};-B;${BINARY};-G;Ninja;-DCMAKE_BUILD_TYPE=Release;-DBUILD_TESTING=OFF"
        "--build;${BINARY};--target;fpshow")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the native build failed: cmake ${step}")
  endif()
endforeach()
