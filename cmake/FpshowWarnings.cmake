# SPDX-License-Identifier: MIT
# One place for the flags every target of the project gets: the warning set,
# no FMA contraction and no fast-math (results must not depend on the host's
# floating-point unit), the hardening of cmake/FpshowHardening.cmake, and
# the sanitizers when asked for, and the link-time optimisation's link option.
include(${CMAKE_CURRENT_LIST_DIR}/FpshowHardening.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/FpshowLinkTimeOptimisation.cmake)

# GCC's and clang's "undefined" leaves out the float checks; the code casts
# doubles to integers and divides doubles, so they are asked for by name.
set(FPSHOW_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero)

function(fpshow_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wdouble-promotion -Wmissing-declarations -Wold-style-cast -Wcast-qual -Wformat=2 -Wundef
    -Wnull-dereference $<$<CXX_COMPILER_ID:GNU>:-Wlogical-op>
    -ffp-contract=off -fno-fast-math)
  fpshow_target_hardening(${target})
  fpshow_lto_link(${target})
  if(FPSHOW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(FPSHOW_SANITIZE)
    target_compile_options(${target} PRIVATE
      ${FPSHOW_SANITIZER_FLAGS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE ${FPSHOW_SANITIZER_FLAGS})
  endif()
endfunction()
