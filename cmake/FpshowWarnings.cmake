# One place for the flags every target of the project gets: the warning set,
# no FMA contraction and no fast-math (results must not depend on the host's
# floating-point unit), and the sanitizers when asked for.
function(fpshow_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -ffp-contract=off -fno-fast-math)
  if(FPSHOW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(FPSHOW_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
