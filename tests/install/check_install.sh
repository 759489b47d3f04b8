#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that fpshow installs as users expect.
#
#   check_install.sh MODE SOURCE_DIR BUILD_DIR WORK_DIR VERSION
#
# MODE is one of
#   prefix       cmake --install into a fresh prefix: exactly bin/fpshow,
#                share/man/man1/fpshow.1 and the bash completion
#                share/bash-completion/completions/fpshow, and the installed
#                program and completion work;
#   man-page     the man page renders without a single groff warning;
#   deb-build    cpack -G DEB builds fpshow_VERSION_ARCH.deb into WORK_DIR with
#                the expected files, modes, owners and control fields;
#   deb-install  that package installs into a private dpkg root and database
#                and is removed again without a trace. The real system's
#                database and files are never touched.
#
# Exits 77 (skipped) only when a tool the check cannot do without is absent:
# dpkg for the package checks, groff for the man page.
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
d 755 share/man
d 755 share/man/man1
f 644 share/bash-completion/completions/fpshow
f 644 share/man/man1/fpshow.1
f 755 bin/fpshow'
  [ "$got" = "$(LC_ALL=C sort <<<"$want")" ] || fail "installed tree is
$got"
  cmp "$source_dir/man/fpshow.1" "$prefix/share/man/man1/fpshow.1" ||
    fail "installed man page differs from man/fpshow.1"
  expect_same_as_built "$prefix/bin/fpshow"
  # The completion as bash loads it: "--f" completes to the option.
  completed=$(bash -c 'source "$1"; COMP_WORDS=(fpshow --f); COMP_CWORD=1; _fpshow
                       echo "${COMPREPLY[*]}"' _ "$prefix/share/bash-completion/completions/fpshow")
  [ "$completed" = "--format=" ] || fail "the installed completion gives '$completed' for --f"
  ;;

man-page)
  need groff
  page=$source_dir/man/fpshow.1
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
  [ -z "$warnings" ] || fail "groff warns:
$warnings"
  text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  # The page must have the sections a user looks for.
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS INPUT DIAGNOSTICS 'EXIT STATUS' EXAMPLES; do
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

deb-build)
  need dpkg
  need dpkg-deb
  rm -rf "$work_dir" && mkdir -p "$work_dir"
  (cd "$build_dir" && cpack -G DEB -B "$work_dir" >"$work_dir/cpack.log" 2>&1) ||
    { cat "$work_dir/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(deb_file)
  [ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work_dir")"

  # Contents: the program, the gzipped man page and the completion, owned by root.
  got=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $NF }' | LC_ALL=C sort)
  want='drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/fpshow
-rwxr-xr-x root/root ./usr/bin/fpshow
-rw-r--r-- root/root ./usr/share/man/man1/fpshow.1.gz'
  [ "$got" = "$(LC_ALL=C sort <<<"$want")" ] || fail "package contents are
$got"
  dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man1/fpshow.1.gz |
    gzip -dc | cmp - "$source_dir/man/fpshow.1" ||
    fail "the packaged man page is not man/fpshow.1 gzipped"

  # Control fields.
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = fpshow ] || fail "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture: $(field Architecture)"
  [ "$(field Maintainer)" = "fpshow developers" ] || fail "Maintainer: $(field Maintainer)"
  [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
  summary=$(field Description | head -n 1)
  [ -n "$summary" ] || fail "no Description"
  [ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long text"
  depends=$(field Depends)
  grep -q 'libc6 (>= ' <<<"$depends" || fail "Depends not derived from the program: '$depends'"

  # Every dependency is satisfied on this machine, where the program runs.
  IFS=',' read -ra entries <<<"$depends"
  for entry in "${entries[@]}"; do
    read -r name op ver <<<"$(sed -E 's/^ *([^ ]+) *(\(([<>=]+) *([^)]+)\))?.*/\1 \3 \4/' <<<"$entry")"
    have=$(dpkg-query -W -f='${db:Status-Status} ${Version}\n' "$name" 2>/dev/null |
           sed -n 's/^installed //p' | head -n 1)
    [ -n "$have" ] || fail "dependency $name is not installed here"
    [ -z "$op" ] || dpkg --compare-versions "$have" "$op" "$ver" ||
      fail "dependency $entry not met by $name $have"
  done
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
  grep -qx /usr/share/man/man1/fpshow.1.gz <<<"$listed" || fail "dpkg -L lacks the man page"
  grep -qx /usr/share/bash-completion/completions/fpshow <<<"$listed" ||
    fail "dpkg -L lacks the bash completion"
  [ -f "$root/usr/share/man/man1/fpshow.1.gz" ] || fail "man page not installed"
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
