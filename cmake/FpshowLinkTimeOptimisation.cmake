# SPDX-License-Identifier: MIT
# Link-time optimisation of the program and the benchmarks in release builds
# with GCC, when asked for: FPSHOW_LTO is off by default and on in the
# release-pgo preset alone, with profile-guided optimisation
# (cmake/FpshowProfileGuided.cmake). A turn of the dialogue crosses every
# layer library through small functions (the stream accessors, the statement
# bracket, the field editors) that only a pass over the whole program can
# inline; without the profile that gave no measurable change in speed, so
# the default build, and every test, sanitizer, benchmark, fuzz and
# exhaustive build, compiles the plain code once.
#
# The layers are compiled as fat objects: besides the intermediate code they
# hold ordinary machine code, which the test programs link as it is
# (-fno-lto), so the whole-program pass runs for the program and the
# benchmarks only.
option(FPSHOW_LTO "Link-time optimisation of the program in release builds (GCC; the release-pgo preset)" OFF)

set(FPSHOW_LTO_ACTIVE OFF)
if(FPSHOW_LTO)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release"
     AND NOT FPSHOW_SANITIZE AND NOT FPSHOW_FUZZ)
    set(FPSHOW_LTO_ACTIVE ON)
  else()
    message(STATUS "FPSHOW_LTO: built without link-time optimisation "
                   "(GCC release builds without sanitizers or fuzz targets only)")
  endif()
endif()

# A layer library: intermediate code for the whole-program pass beside the
# machine code for the others.
function(fpshow_lto_layer target)
  if(FPSHOW_LTO_ACTIVE)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()

# Marks a program that is optimised whole at its link.
function(fpshow_whole_program target)
  if(FPSHOW_LTO_ACTIVE)
    set_target_properties(${target} PROPERTIES FPSHOW_WHOLE_PROGRAM ON)
    target_compile_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()

# The link option of every target: the whole-program pass for the marked
# programs, the fat objects' machine code for the rest.
function(fpshow_lto_link target)
  if(FPSHOW_LTO_ACTIVE)
    target_link_options(${target} PRIVATE
      $<IF:$<BOOL:$<TARGET_PROPERTY:FPSHOW_WHOLE_PROGRAM>>,-flto=auto,-fno-lto>)
  endif()
endfunction()
