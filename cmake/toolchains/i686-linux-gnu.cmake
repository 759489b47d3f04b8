# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 Linux with Debian's g++-i686-linux-gnu. Doubles
# are computed in SSE2 registers: the x87 unit would round to extended
# precision. Linked statically, so the program runs directly on an x86-64
# host without a 32-bit library tree.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(FPSHOW_CROSS_PREFIX i686-linux-gnu)
set(CMAKE_C_COMPILER ${FPSHOW_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${FPSHOW_CROSS_PREFIX}-g++)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH /usr/${FPSHOW_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
