# SPDX-License-Identifier: MIT
# Profile-guided optimisation of the product in GCC release builds made for
# the build machine itself, when asked for: FPSHOW_PGO is off by default and
# on in the release-pgo preset alone (build-release-pgo/, with link-time
# optimisation, cmake/FpshowLinkTimeOptimisation.cmake), from which the
# Debian package is made. The build first makes an instrumented program in
# a build of its own (profile-training/ in the build tree), runs it over a
# fixed training input (cmake/FpshowProfileTraining.cmake), and then
# compiles the product's layers and program with the counts that run left:
# GCC lays out the code and chooses its branches by them. The output is the
# same; only the machine code differs. Code the training never ran is
# compiled for size, which is why it runs every mode of the program once.
# (-fprofile-partial-training, which compiles such code as without a
# profile, made the dialogue about 1.5 % slower.)
#
# It makes a number to /dev/null about 4.5 % faster and one to a file no
# faster, for every source compiled twice and the training run again after
# each change: the default build, and every test, sanitizer, benchmark,
# fuzz and exhaustive build, compiles the plain code once.
#
# A fresh build tree gives the same program byte for byte wherever it lies.
# An incremental build trains again when the instrumented program changed,
# and recompiles only the sources that changed, with the new counts; the
# others keep the code of the counts they were compiled with.
#
# Cross builds (the training cannot run on the build machine), sanitizer and
# fuzz builds, other build types and other compilers are built without, with
# a note at configure time when FPSHOW_PGO asks for it.
option(FPSHOW_PGO "Profile-guided optimisation of the program in native GCC release builds (the release-pgo preset)" OFF)
# Set in the training build alone: where its instrumented program leaves
# its counts.
set(FPSHOW_PROFILE_GENERATE "" CACHE PATH
    "Internal: build an instrumented program that writes its profile here")
mark_as_advanced(FPSHOW_PROFILE_GENERATE)

set(FPSHOW_PGO_ACTIVE OFF)
if(FPSHOW_PGO AND NOT FPSHOW_PROFILE_GENERATE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(fpshow_pgo_without "the compiler is ${CMAKE_CXX_COMPILER_ID}, not GCC")
  elseif(CMAKE_CROSSCOMPILING)
    set(fpshow_pgo_without "a cross build: the training cannot run on the build machine")
  elseif(FPSHOW_SANITIZE)
    set(fpshow_pgo_without "a sanitizer build")
  elseif(FPSHOW_FUZZ)
    set(fpshow_pgo_without "a fuzz build")
  elseif(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    set(fpshow_pgo_without "the build type is '${CMAKE_BUILD_TYPE}', not Release")
  else()
    set(FPSHOW_PGO_ACTIVE ON)
  endif()
  if(NOT FPSHOW_PGO_ACTIVE)
    message(STATUS "FPSHOW_PGO: built without profile-guided optimisation: ${fpshow_pgo_without}")
  endif()
endif()

# The counts of the training run, one file per object, named after the
# object's path below its build tree, which is the same in both builds.
set(FPSHOW_PROFILE_DIR ${PROJECT_BINARY_DIR}/profile)

# For the product's targets: instrumented in the training build, compiled
# with the training's counts in the build itself.
function(fpshow_profile_guided target)
  if(FPSHOW_PROFILE_GENERATE)
    set(flags -fprofile-generate=${FPSHOW_PROFILE_GENERATE} -fprofile-update=single
              -fprofile-prefix-path=${PROJECT_BINARY_DIR})
    target_compile_options(${target} PRIVATE ${flags})
    target_link_options(${target} PRIVATE ${flags})
  elseif(FPSHOW_PGO_ACTIVE)
    set(flags -fprofile-use=${FPSHOW_PROFILE_DIR} -fprofile-prefix-path=${PROJECT_BINARY_DIR})
    target_compile_options(${target} PRIVATE ${flags})
    target_link_options(${target} PRIVATE ${flags})
    add_dependencies(${target} fpshow_profile)
  endif()
endfunction()

if(FPSHOW_PGO_ACTIVE)
  include(ExternalProject)
  set(training_build ${PROJECT_BINARY_DIR}/profile-training)
  set(training_program ${training_build}/fpshow${CMAKE_EXECUTABLE_SUFFIX})
  # The same sources and compiler, and the options that change the code.
  ExternalProject_Add(fpshow_training_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${training_build}
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}
      -DBUILD_TESTING=OFF
      -DFPSHOW_PGO=OFF
      -DFPSHOW_PROFILE_GENERATE=${FPSHOW_PROFILE_DIR}
      -DFPSHOW_PORTABLE_WIDE=${FPSHOW_PORTABLE_WIDE}
      -DFPSHOW_LTO=${FPSHOW_LTO}
      -DFPSHOW_HARDEN=${FPSHOW_HARDEN}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${training_build} --target fpshow
    BUILD_BYPRODUCTS ${training_program}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)

  add_executable(profile_training_input ${PROJECT_SOURCE_DIR}/tools/profile_training_input.cpp)
  target_compile_features(profile_training_input PRIVATE cxx_std_20)
  fpshow_target_options(profile_training_input)

  set(stamp ${FPSHOW_PROFILE_DIR}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${training_program}
            -DINPUT_TOOL=$<TARGET_FILE:profile_training_input>
            -DPROFILE_DIR=${FPSHOW_PROFILE_DIR} -DWORK_DIR=${training_build}/runs
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/FpshowProfileTraining.cmake
    DEPENDS ${training_program} profile_training_input
            ${PROJECT_SOURCE_DIR}/cmake/FpshowProfileTraining.cmake
    COMMENT "Training the profile of the optimised program"
    VERBATIM)
  add_custom_target(fpshow_profile DEPENDS ${stamp})
  add_dependencies(fpshow_profile fpshow_training_build)
endif()
