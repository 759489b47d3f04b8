#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that fpshow installs as users expect.
#
#   check_install.sh MODE SOURCE_DIR BUILD_DIR WORK_DIR VERSION
#
# MODE is one of
#   prefix       cmake --install into a fresh prefix: exactly bin/fpshow,
#                share/man/man1/fpshow.1 (with the version in its title),
#                the bash completion share/bash-completion/completions/fpshow
#                and the licence share/doc/fpshow/LICENSE, and the installed
#                program and completion work;
#   man-page     the installed man page renders without a single groff warning;
#   man-lint     mandoc -Tlint -W style finds nothing to say about it;
#   deb-build    cpack -G DEB builds fpshow_VERSION_ARCH.deb into WORK_DIR with
#                the expected files, modes, owners and control fields (Depends
#                naming libstdc++6 when the build links the shared C++
#                run-time), the copyright file and the changelog (the licence
#                only there), and a hardened program;
#   deb-lintian  lintian -I -E --pedantic reports no tag on that package;
#   deb-install  that package installs into a private dpkg root and database
#                and is removed again without a trace. The real system's
#                database and files are never touched.
#
# Exits 77 (skipped) only when a tool the check cannot do without is absent:
# dpkg for the package checks, groff and mandoc for the man page, lintian.
# Pipelines read their input to the end (no grep -q, no head) so that an
# early exit cannot cut the writer short and fail it under pipefail.
set -euo pipefail

mode=$1 source_dir=$2 build_dir=$3 work_dir=$4 version=$5
skip=77

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit $skip; }; }

# The bytes fpshow writes, and its exit status, for a short piped input.
# Output of an installed copy must equal that of the build tree's program.
# The input comes from a file: a program that stops reading early must not
# make the writer of a pipe fail instead.
run_sample() {
  printf '1.5\n-0.1\n3*7\n' >"$work_dir/sample.txt"
  "$1" <"$work_dir/sample.txt" || echo "exit status $?"
}

expect_same_as_built() {
  local installed=$1
  [ -x "$installed" ] || fail "$installed is not executable"
  local want got
  want=$(run_sample "$build_dir/fpshow" | od -An -c)
  got=$(run_sample "$installed" | od -An -c)
  [ "$want" = "$got" ] || fail "$installed writes other bytes than $build_dir/fpshow:
$got
instead of
$want"
}

# Every entry under a directory, one "type mode path" line each, sorted.
tree_of() { (cd "$1" && find . -mindepth 1 -printf '%y %m %P\n' | LC_ALL=C sort); }

# deb-build leaves the package in its work directory, next to deb-install's.
deb_file() { echo "$(dirname "$work_dir")/deb-build/fpshow_${version}_$(dpkg --print-architecture).deb"; }

# The man page as installed: the source with the project's version put in.
built_page=$build_dir/man/fpshow.1
expect_built_page() {
  [ -f "$built_page" ] || fail "no $built_page: the build does not make the man page"
  sed "s/@PROJECT_VERSION@/$version/g" "$source_dir/man/fpshow.1" | cmp -s - "$built_page" ||
    fail "$built_page is not man/fpshow.1 with the version $version put in"
}

case $mode in
prefix)
  prefix=$work_dir/prefix
  rm -rf "$work_dir" && mkdir -p "$work_dir"
  cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log"
  got=$(tree_of "$prefix")
  want='d 755 bin
d 755 share
d 755 share/bash-completion
d 755 share/bash-completion/completions
d 755 share/doc
d 755 share/doc/fpshow
d 755 share/man
d 755 share/man/man1
f 644 share/bash-completion/completions/fpshow
f 644 share/doc/fpshow/LICENSE
f 644 share/man/man1/fpshow.1
f 755 bin/fpshow'
  [ "$got" = "$(LC_ALL=C sort <<<"$want")" ] || fail "installed tree is
$got"
  cmp "$source_dir/LICENSE" "$prefix/share/doc/fpshow/LICENSE" ||
    fail "the installed licence is not LICENSE"
  expect_built_page
  cmp "$built_page" "$prefix/share/man/man1/fpshow.1" ||
    fail "installed man page differs from $built_page"
  expect_same_as_built "$prefix/bin/fpshow"
  # The completion as bash loads it: "--f" completes to the option.
  completed=$(bash -c 'source "$1"; COMP_WORDS=(fpshow --f); COMP_CWORD=1; _fpshow
                       echo "${COMPREPLY[*]}"' _ "$prefix/share/bash-completion/completions/fpshow")
  [ "$completed" = "--format=" ] || fail "the installed completion gives '$completed' for --f"
  ;;

man-page)
  need groff
  expect_built_page
  page=$built_page
  # The title line: the page's date in ISO form and the program's version.
  grep -qE "^\.TH FPSHOW 1 [0-9]{4}-[0-9]{2}-[0-9]{2} \"fpshow $version\" " "$page" ||
    fail "the title line is not .TH FPSHOW 1 YYYY-MM-DD \"fpshow $version\": $(grep '^\.TH' "$page")"
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
  [ -z "$warnings" ] || fail "groff warns:
$warnings"
  text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  # The page must have the sections a user looks for.
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS INPUT DIAGNOSTICS 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    grep -qx "$section" <<<"$text" || fail "the man page has no section $section"
  done
  # Labels and example records must come out as typed (hyphen-minus, blanks
  # kept), so that a user can search for them and copy them.
  for label in IO-07 IO-09 IO-11 IO-38 KO-02 KO-05 LI-04; do
    grep -q -- "^ *$label " <<<"$text" || fail "DIAGNOSTICS does not explain $label"
  done
  grep -qF -- " e =   -4   f = 1.100 1100 1100 1100 1100 1100 1100 1100" <<<"$text" ||
    fail "the example records do not render verbatim"
  ;;

man-lint)
  need mandoc
  expect_built_page
  # Exit status 0 and not a word: mandoc reports style suggestions as well.
  report=$(mandoc -Tlint -W style "$built_page" 2>&1) || fail "mandoc -Tlint -W style:
$report"
  [ -z "$report" ] || fail "mandoc -Tlint -W style:
$report"
  ;;

deb-build)
  need dpkg
  need dpkg-deb
  rm -rf "$work_dir" && mkdir -p "$work_dir"
  (cd "$build_dir" && cpack -G DEB -B "$work_dir" >"$work_dir/cpack.log" 2>&1) ||
    { cat "$work_dir/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(deb_file)
  [ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work_dir")"

  # Contents: the program, the gzipped man page, the completion, the
  # copyright file, the changelog and the lintian overrides, owned by root.
  got=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $NF }' | LC_ALL=C sort)
  want='drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/fpshow/
drwxr-xr-x root/root ./usr/share/lintian/
drwxr-xr-x root/root ./usr/share/lintian/overrides/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/fpshow
-rwxr-xr-x root/root ./usr/bin/fpshow
-rw-r--r-- root/root ./usr/share/doc/fpshow/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/fpshow/copyright
-rw-r--r-- root/root ./usr/share/lintian/overrides/fpshow
-rw-r--r-- root/root ./usr/share/man/man1/fpshow.1.gz'
  [ "$got" = "$(LC_ALL=C sort <<<"$want")" ] || fail "package contents are
$got"
  unpacked=$work_dir/unpacked
  dpkg-deb -x "$deb" "$unpacked"
  expect_built_page
  gzip -dc "$unpacked/usr/share/man/man1/fpshow.1.gz" | cmp - "$built_page" ||
    fail "the packaged man page is not $built_page gzipped"

  # Gzipped files carry no name and no time stamp (gzip -n), so that the
  # same sources give the same package: header bytes 3 (flags) and 4-7 (time).
  for gz in usr/share/man/man1/fpshow.1.gz usr/share/doc/fpshow/changelog.gz; do
    header=$(od -An -tx1 -N8 "$unpacked/$gz" | tr -d ' \n')
    [ "${header:6:10}" = 0000000000 ] || fail "$gz has a name or a time stamp: header $header"
  done

  # The copyright file: machine-readable, and its licence text is LICENSE's.
  copyright=$unpacked/usr/share/doc/fpshow/copyright
  head -n 1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format: $(head -n 1 "$copyright")"
  for line in 'Upstream-Name: fpshow' 'Files: \*' 'License: Expat' \
              "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")"; do
    grep -qx -- "$line" "$copyright" || fail "copyright has no line '$line'"
  done
  sed -n '/^License: Expat$/,$ { /^License:/d; s/^ //; s/^\.$//; p; }' "$copyright" |
    cmp -s - <(sed '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed '/./,$!d') ||
    fail "the licence text in copyright is not the one in LICENSE"

  # The changelog: Debian's parser reads it, and its newest entry is this
  # version, from this maintainer.
  changelog=$work_dir/changelog
  gzip -dc "$unpacked/usr/share/doc/fpshow/changelog.gz" >"$changelog"
  parsed() { dpkg-parsechangelog -l "$changelog" -S "$1"; }
  [ "$(parsed Source)" = fpshow ] || fail "changelog: Source $(parsed Source)"
  [ "$(parsed Version)" = "$version" ] || fail "changelog: newest version $(parsed Version)"
  [ "$(parsed Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
    fail "changelog: maintainer $(parsed Maintainer)"
  [ "$(parsed Changes | wc -l)" -gt 3 ] || fail "changelog: the newest entry has no text"

  # The program: position-independent, relocations resolved at start and
  # then read-only, a stack protector, no .comment section.
  program=$unpacked/usr/bin/fpshow
  LC_ALL=C readelf -h "$program" | grep -E 'Type: +DYN' >/dev/null || fail "the program is not PIE"
  LC_ALL=C readelf -lW "$program" | grep GNU_RELRO >/dev/null || fail "the program has no RELRO segment"
  LC_ALL=C readelf -dW "$program" | grep -E '\(FLAGS(_1)?\).*\bNOW\b' >/dev/null ||
    fail "the program is not linked with -z now"
  LC_ALL=C readelf --dyn-syms -W "$program" | grep __stack_chk_fail >/dev/null ||
    fail "the program has no stack protector"
  ! LC_ALL=C readelf -SW "$program" | grep -E '\] \.comment ' >/dev/null ||
    fail "the program keeps its .comment section"

  # Control fields.
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = fpshow ] || fail "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture: $(field Architecture)"
  # A name and a mail address (lintian judges the address itself).
  grep -qE '^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<<"$(field Maintainer)" ||
    fail "Maintainer is not 'Name <address>': $(field Maintainer)"
  [ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
  [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
  summary=$(field Description | sed -n 1p)
  [ -n "$summary" ] || fail "no Description"
  [ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long text"
  depends=$(field Depends)
  grep -q 'libc6 (>= ' <<<"$depends" || fail "Depends not derived from the program: '$depends'"
  # The C++ run-time: shared in a build that asks for it
  # (FPSHOW_SHARED_RUNTIME, the release-pgo build's); wherever the program
  # loads it (the sanitizer builds do as well), its package is in Depends,
  # and where it is linked in, not.
  needed=$(LC_ALL=C readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
  if grep -qx 'FPSHOW_SHARED_RUNTIME:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    grep -q 'libstdc++\.so\.6 ' <<<"$needed" || fail "the program does not load libstdc++: $needed"
  fi
  if grep -q 'libstdc++\.so\.6 ' <<<"$needed"; then
    grep -q 'libstdc++6 (>= ' <<<"$depends" || fail "Depends has no libstdc++6: '$depends'"
  else
    ! grep -q 'libstdc++6' <<<"$depends" || fail "Depends has libstdc++6: '$depends'"
  fi

  # Every dependency is satisfied on this machine, where the program runs.
  IFS=',' read -ra entries <<<"$depends"
  for entry in "${entries[@]}"; do
    read -r name op ver <<<"$(sed -E 's/^ *([^ ]+) *(\(([<>=]+) *([^)]+)\))?.*/\1 \3 \4/' <<<"$entry")"
    have=$(dpkg-query -W -f='${db:Status-Status} ${Version}\n' "$name" 2>/dev/null |
           sed -n 's/^installed //p' | sed -n 1p)
    [ -n "$have" ] || fail "dependency $name is not installed here"
    [ -z "$op" ] || dpkg --compare-versions "$have" "$op" "$ver" ||
      fail "dependency $entry not met by $name $have"
  done
  ;;

deb-lintian)
  need lintian
  deb=$(deb_file)
  [ -f "$deb" ] || fail "no $deb: the deb-build check must run first"
  # Every tag at every level lintian has, overridden ones shown too: the only
  # overridden tags allowed are those the package ships, with their reasons
  # (a * in an override stands for any text), and no other tag at all.
  # The override of the spelling check is unused wherever the code happens
  # to hold no such run of letters, which depends on the build alone.
  report=$(lintian -I -E --pedantic --show-overrides --color never "$deb" 2>&1 |
           grep -v '^running with root privileges is not recommended!$' |
           grep -v '^I: fpshow: unused-override spelling-error-in-binary ' |
           grep -v '^N: ') || true
  allowed=$(grep -v '^#' "$source_dir/packaging/lintian-overrides" | sed '/^$/d; s/^/O: /')
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    matched=0
    while IFS= read -r pattern; do
      # shellcheck disable=SC2053  # the pattern's * is meant to match
      [[ "$line" == $(sed 's/[][?]/\\&/g' <<<"$pattern") ]] && matched=1
    done <<<"$allowed"
    [ "$matched" -eq 1 ] || fail "lintian reports:
$report
(the only lines allowed, * for any text:
$allowed)"
  done <<<"$report"
  ;;

deb-install)
  need dpkg
  deb=$(deb_file)
  [ -f "$deb" ] || fail "no $deb: the deb-build check must run first"
  root=$work_dir/root
  admin=$root/var/lib/dpkg
  rm -rf "$work_dir" && mkdir -p "$admin/info" "$admin/updates"
  : >"$admin/status"
  # The private database knows none of the system's libraries, so the
  # dependencies cannot be met there (deb-build checks them against this
  # machine). Not being root, dpkg must be told that this is intended.
  private_dpkg=(dpkg --root="$root" --admindir="$admin" --log="$work_dir/dpkg.log"
                --force-depends)
  [ "$(id -u)" -eq 0 ] || private_dpkg+=(--force-not-root)

  "${private_dpkg[@]}" -i "$deb" >"$work_dir/install.log" 2>&1 ||
    { cat "$work_dir/install.log" >&2; fail "dpkg -i failed"; }
  status=$(dpkg-query --admindir="$admin" -W -f='${db:Status-Status} ${Version}' fpshow)
  [ "$status" = "installed $version" ] || fail "after dpkg -i the status is '$status'"
  listed=$(dpkg-query --admindir="$admin" -L fpshow | LC_ALL=C sort)
  grep -qx /usr/bin/fpshow <<<"$listed" || fail "dpkg -L lacks /usr/bin/fpshow"
  for file in /usr/share/man/man1/fpshow.1.gz /usr/share/doc/fpshow/copyright \
              /usr/share/doc/fpshow/changelog.gz /usr/share/bash-completion/completions/fpshow; do
    grep -qx "$file" <<<"$listed" || fail "dpkg -L lacks $file"
    [ -f "$root$file" ] || fail "$file not installed"
  done
  expect_same_as_built "$root/usr/bin/fpshow"

  "${private_dpkg[@]}" -r fpshow >"$work_dir/remove.log" 2>&1 ||
    { cat "$work_dir/remove.log" >&2; fail "dpkg -r failed"; }
  left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/*')
  [ -z "$left" ] || fail "left behind after dpkg -r:
$left"
  left=$(cd "$admin/info" && find . -name 'fpshow*')
  [ -z "$left" ] || fail "dpkg keeps the package's records after dpkg -r: $left"
  if status=$(dpkg-query --admindir="$admin" -W -f='${db:Status-Status}' fpshow 2>/dev/null); then
    [ "$status" = not-installed ] || fail "after dpkg -r the status is '$status'"
  fi
  ;;

*)
  fail "unknown mode $mode"
  ;;
esac
echo "ok: $mode"
