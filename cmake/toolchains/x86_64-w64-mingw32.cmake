# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's g++-mingw-w64-x86-64-posix
# (the POSIX thread model, whose C++ run-time src/CMakeLists.txt links in
# statically). CMAKE_CROSSCOMPILING_EMULATOR lets CMake and CTest start the
# .exe programs through wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(FPSHOW_CROSS_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FPSHOW_CROSS_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FPSHOW_CROSS_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${FPSHOW_CROSS_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FPSHOW_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(FPSHOW_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(FPSHOW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FPSHOW_WINE})
endif()
