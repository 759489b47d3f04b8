# SPDX-License-Identifier: MIT
# WebAssembly build with Debian's emscripten (em++ on the PATH). C++
# exceptions are compiled as WebAssembly exceptions: without them the first
# failure report, which unwinds to its recovery point, would stop the module.
# The emscripten tools run node programs whose modules Debian keeps in
# /usr/share/nodejs; a node that is not Debian's finds them only through
# NODE_PATH: set here for the configure checks, and for every link, where
# the tools minify the module's JavaScript.
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs)
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
if(DEFINED ENV{NODE_PATH})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=$ENV{NODE_PATH})
endif()
find_program(FPSHOW_EMXX em++)
if(NOT FPSHOW_EMXX)
  message(FATAL_ERROR "em++ not found: the web build needs emscripten (tools/install-deps installs it)")
endif()
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE FPSHOW_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT FPSHOW_EMSCRIPTEN_ROOT)
  get_filename_component(FPSHOW_EMSCRIPTEN_ROOT "${FPSHOW_EMXX}" REALPATH)
  get_filename_component(FPSHOW_EMSCRIPTEN_ROOT "${FPSHOW_EMSCRIPTEN_ROOT}" DIRECTORY)
endif()
include(${FPSHOW_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")

# No stack protector, fortified functions or ELF link options: WebAssembly
# keeps its call stack out of the linear memory and checks every access to
# that memory, and emscripten links none of them.
set(FPSHOW_HARDEN OFF CACHE BOOL "Build with fortified functions, stack protector, PIE and full RELRO")
