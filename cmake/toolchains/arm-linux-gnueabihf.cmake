# SPDX-License-Identifier: MIT
# Cross build for 32-bit ARM Linux (armhf, hardware floating point) with
# Debian's g++-arm-linux-gnueabihf. The program is linked statically so
# that qemu-arm runs it without a target library tree;
# CMAKE_CROSSCOMPILING_EMULATOR lets CMake and CTest start cross-built
# programs through qemu as well.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(FPSHOW_CROSS_PREFIX arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${FPSHOW_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${FPSHOW_CROSS_PREFIX}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${FPSHOW_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-L;/usr/${FPSHOW_CROSS_PREFIX})
