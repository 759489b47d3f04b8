# SPDX-License-Identifier: MIT
# Hardening of what the project builds on GNU-like POSIX toolchains (GCC,
# clang, ELF linkers): fortified string and memory functions, a stack
# protector, a position-independent executable and full RELRO (relocations
# resolved at start, then read-only). Each flag is used only when this
# compiler and linker accept it, so cross toolchains that lack one still
# build. Windows (PE) has none of the ELF link options and mingw's
# fortification and stack protector need libssp: nothing is added there.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(FPSHOW_HARDEN "Build with fortified functions, stack protector, PIE and full RELRO" ON)

set(FPSHOW_HARDEN_COMPILE_OPTIONS "")
set(FPSHOW_HARDEN_LINK_OPTIONS "")
set(FPSHOW_HARDEN_PIE OFF)

if(FPSHOW_HARDEN AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Executables through POSITION_INDEPENDENT_CODE (-fPIE and -pie); the
  # layer libraries are compiled with -fPIE, not the -fPIC that property
  # gives a library: they are only ever linked into executables, and -fPIC
  # would keep calls between their functions from being inlined.
  check_pie_supported(OUTPUT_VARIABLE fpshow_pie_output LANGUAGES CXX)
  set(FPSHOW_HARDEN_PIE ${CMAKE_CXX_LINK_PIE_SUPPORTED})
  if(FPSHOW_HARDEN_PIE)
    check_cxx_compiler_flag(-fPIE FPSHOW_HAS_FPIE)
  endif()

  check_cxx_compiler_flag(-fstack-protector-strong FPSHOW_HAS_STACK_PROTECTOR)
  if(FPSHOW_HAS_STACK_PROTECTOR)
    list(APPEND FPSHOW_HARDEN_COMPILE_OPTIONS -fstack-protector-strong)
  endif()

  # The C library checks buffer sizes only where the optimiser has worked
  # them out, and warns when asked without optimisation; the sanitizers
  # check the same accesses themselves and intercept the plain functions.
  if(NOT FPSHOW_SANITIZE)
    list(APPEND FPSHOW_HARDEN_COMPILE_OPTIONS
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  endif()

  check_linker_flag(CXX "LINKER:-z,relro,-z,now" FPSHOW_HAS_FULL_RELRO)
  if(FPSHOW_HAS_FULL_RELRO)
    list(APPEND FPSHOW_HARDEN_LINK_OPTIONS "LINKER:-z,relro,-z,now")
  endif()
endif()

function(fpshow_target_hardening target)
  target_compile_options(${target} PRIVATE ${FPSHOW_HARDEN_COMPILE_OPTIONS})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${FPSHOW_HARDEN_LINK_OPTIONS})
    if(FPSHOW_HARDEN_PIE)
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  elseif(type STREQUAL "STATIC_LIBRARY" AND FPSHOW_HAS_FPIE)
    target_compile_options(${target} PRIVATE -fPIE)
  endif()
endfunction()
