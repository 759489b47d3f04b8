# SPDX-License-Identifier: MIT
# Run by CPack after it has installed the package's files into its staging
# tree, for the Debian package only: strips the program of the sections a
# packaged binary does without, and adds what Debian asks of a package:
#   usr/share/doc/fpshow/copyright     LICENSE in the machine-readable
#                                      copyright format;
#   usr/share/doc/fpshow/changelog.gz  CHANGELOG.md in the Debian changelog
#                                      format, gzip -9n (no name or time
#                                      stamp, so the package is reproducible);
#   usr/share/lintian/overrides/fpshow the one lintian tag that does not
#                                      apply, with the reason.
# The CPACK_FPSHOW_* variables come from cmake/Packaging.cmake.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/fpshow")
list(LENGTH programs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one bin/fpshow under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}, found: ${programs}")
endif()
cmake_path(GET programs PARENT_PATH bin_dir)
cmake_path(GET bin_dir PARENT_PATH prefix)

# What Debian's own packaging strips: symbols no relocation needs, the
# compilers' version strings (.comment) and the .note section.
execute_process(
  COMMAND "${CPACK_FPSHOW_STRIP}" --remove-section=.comment --remove-section=.note
          --strip-unneeded "${programs}"
  COMMAND_ERROR_IS_FATAL ANY)

set(source "${CPACK_FPSHOW_SOURCE_DIR}")
set(doc_dir "${prefix}/share/doc/fpshow")
set(overrides_dir "${prefix}/share/lintian/overrides")
file(MAKE_DIRECTORY "${doc_dir}" "${overrides_dir}")
# The licence that cmake --install puts there is the copyright file's text:
# Debian wants it there alone.
file(REMOVE "${doc_dir}/LICENSE")

execute_process(
  COMMAND awk -v package=fpshow -f "${source}/packaging/debian-copyright.awk" "${source}/LICENSE"
  OUTPUT_FILE "${doc_dir}/copyright"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND awk -v package=fpshow -v "version=${CPACK_PACKAGE_VERSION}"
              -v "maintainer=${CPACK_DEBIAN_PACKAGE_MAINTAINER}"
              -f "${source}/packaging/debian-changelog.awk" "${source}/CHANGELOG.md"
  COMMAND gzip -9n
  OUTPUT_FILE "${doc_dir}/changelog.gz"
  COMMAND_ERROR_IS_FATAL ANY)
# Without the licence line, which is for the source tree: lintian would show
# it as part of the override's reason.
file(READ "${source}/packaging/lintian-overrides" overrides)
string(REGEX REPLACE "^# SPDX-License-Identifier: [^\n]*\n" "" overrides "${overrides}")
file(WRITE "${overrides_dir}/fpshow" "${overrides}")

file(CHMOD "${doc_dir}/copyright" "${doc_dir}/changelog.gz" "${overrides_dir}/fpshow"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
