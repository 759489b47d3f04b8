# SPDX-License-Identifier: MIT
# Run by CPack after it has installed the package's files into its staging
# tree: compresses every man page there with gzip -9n, as Debian policy
# wants (-n: no name or time stamp, so the package is reproducible).
file(GLOB_RECURSE pages
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT pages)
  message(FATAL_ERROR "no man page found under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
