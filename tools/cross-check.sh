#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that fpshow writes the same bytes and ends with the same exit status
# on every target it is built for: cross-compiles the program, runs each build
# on a generated corpus (tools/make-corpus.py, over 100,000 lines) and
# compares every run's standard output and exit status with the native
# x86-64 release build.
#
#   target   built with                          run
#   aarch64  cmake/toolchains/aarch64-linux-gnu  qemu-aarch64
#   s390x    cmake/toolchains/s390x-linux-gnu    qemu-s390x (big-endian)
#   armhf    cmake/toolchains/arm-linux-gnueabihf qemu-arm (32-bit)
#   i686     cmake/toolchains/i686-linux-gnu     directly (32-bit)
#   windows  cmake/toolchains/x86_64-w64-mingw32 wine, in a private WINEPREFIX
#   web      cmake/toolchains/wasm32-emscripten  node (tests/web/run_module.cjs);
#                                                only when asked for: --targets web
#
#   tools/cross-check.sh [options]
#     --targets LIST   comma-separated targets to check (default: all but web)
#     --native BIN     use this native program instead of building build/fpshow
#     --bin T=BIN      use this program for target T instead of building
#                      build-T/ (repeatable; --cross BIN means --bin aarch64=BIN)
#     --args 'A B'     run every corpus entry with these arguments, split at
#                      blanks; repeatable, each set is one more run of the
#                      whole corpus; '' is the bare dialogue (the default when
#                      no --args is given). A fifth manifest column, when a
#                      corpus has one, gives one entry its own argument set
#                      in place of these.
#     --windows-edge N run only N of the edge runs under wine, spread over the
#                      corpus, plus every control-byte and fixed run (default:
#                      all edge runs)
#     --seed N         corpus seed (default 6)
#     --jobs N         parallel program runs (default: processors, at most 16)
#     --work DIR       keep the corpus and outputs in DIR (default: a temporary
#                      directory, removed unless the check fails)
#     --allow-partial  do not fail when the bulk runs stop early (a program
#                      that does not read its input yet)
#
# Exit status: 0 when all runs agree; 1 on any difference from the native
# build; 2 when the outputs agree but the program did not work through the
# corpus (a bare-dialogue bulk run ended before its input did, or a bare run's
# output does not end in exactly one "*ERR*" line); 3 on a build or set-up
# failure, including a requested target that cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

all_targets=(aarch64 s390x armhf i686 windows web)
default_targets=(aarch64 s390x armhf i686 windows)
declare -A triple=([aarch64]=aarch64-linux-gnu [s390x]=s390x-linux-gnu
                   [armhf]=arm-linux-gnueabihf [i686]=i686-linux-gnu
                   [windows]=x86_64-w64-mingw32 [web]=wasm32-emscripten)
declare -A compiler=([aarch64]=aarch64-linux-gnu-g++ [s390x]=s390x-linux-gnu-g++
                     [armhf]=arm-linux-gnueabihf-g++ [i686]=i686-linux-gnu-g++
                     [windows]=x86_64-w64-mingw32-g++-posix [web]=em++)
declare -A emulator=([aarch64]=qemu-aarch64 [s390x]=qemu-s390x [armhf]=qemu-arm
                     [i686]="" [windows]=wine [web]=node)

targets_list=$(IFS=,; echo "${default_targets[*]}")
native_bin=""
declare -A given_bin=()
arg_sets=()
windows_edge=""
seed=6
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 16 ] || jobs=16
work=""
allow_partial=0
while [ $# -gt 0 ]; do
  case "$1" in
    --targets) targets_list=$2; shift 2 ;;
    --native) native_bin=$2; shift 2 ;;
    --bin) given_bin[${2%%=*}]=${2#*=}; shift 2 ;;
    --cross) given_bin[aarch64]=$2; shift 2 ;;
    --args) arg_sets+=("$2"); shift 2 ;;
    --windows-edge) windows_edge=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --allow-partial) allow_partial=1; shift ;;
    -h|--help) awk 'NR > 2 && /^#/ { sub(/^# ?/, ""); print; next } NR > 2 { exit }' "$0"; exit 0 ;;
    *) echo "cross-check: unknown option $1" >&2; exit 3 ;;
  esac
done
[ ${#arg_sets[@]} -gt 0 ] || arg_sets=("")

die() { echo "cross-check: $*" >&2; exit 3; }
started=$SECONDS

IFS=, read -ra targets <<<"$targets_list"
for t in "${targets[@]}"; do
  [ -n "${triple[$t]+set}" ] || die "unknown target '$t' (known: ${all_targets[*]})"
done

# The tools each target needs, installed when missing.
need_tools=()
for t in "${targets[@]}"; do
  [ -n "${given_bin[$t]+set}" ] || need_tools+=("${compiler[$t]}")
  [ -z "${emulator[$t]}" ] || need_tools+=("${emulator[$t]}")
done
find_wine() {
  command -v wine64 || command -v wine ||
    { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || return 1
}
have_tool() {
  if [ "$1" = wine ]; then find_wine >/dev/null; else command -v "$1" >/dev/null; fi
}
for tool in "${need_tools[@]}"; do
  have_tool "$tool" && continue
  tools/install-deps || die "could not install the cross compilers and emulators"
  break
done
for tool in "${need_tools[@]}"; do
  have_tool "$tool" || die "$tool not found (tools/install-deps installs it)"
done

keep=1
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-cross-check.XXXXXX")
  keep=0
fi
mkdir -p "$work"
work=$(realpath "$work")

# The builds, all at once: each to its own folder, its log in the work folder.
build_native() {
  { cmake --preset test && cmake --build --preset test -j4 --target fpshow; } \
    >"$work/build-native.log" 2>&1
}
# The web module is built in a folder of its own: build-web/ is the web
# preset's, with its tests.
build_dir() { if [ "$1" = web ]; then echo build-web-cross; else echo "build-$1"; fi; }
build_target() {
  local t=$1 toolchain=cmake/toolchains/${triple[$1]}.cmake dir target=fpshow
  dir=$(build_dir "$t")
  [ "$t" != web ] || target=fpshow_web
  [ -f "$toolchain" ] || { echo "no toolchain file $toolchain" >"$work/build-$t.log"; return 1; }
  { cmake -S . -B "$dir" -G Ninja --toolchain "$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFPSHOW_WERROR=ON &&
    cmake --build "$dir" -j4 --target $target; } >"$work/build-$t.log" 2>&1
}
declare -A build_pid=()
if [ -z "$native_bin" ]; then
  build_native & build_pid[native]=$!
  native_bin=$root/build/fpshow
fi
declare -A program=()
for t in "${targets[@]}"; do
  if [ -n "${given_bin[$t]+set}" ]; then
    program[$t]=${given_bin[$t]}
  else
    build_target "$t" & build_pid[$t]=$!
    program[$t]=$root/$(build_dir "$t")/fpshow
    [ "$t" != windows ] || program[$t]+=.exe
    [ "$t" != web ] || program[$t]=$root/build-web-cross/site/fpshow-module.js
  fi
done
if [ ${#build_pid[@]} -gt 0 ]; then
  echo "== building: ${!build_pid[*]}"
  failed=()
  for t in "${!build_pid[@]}"; do
    wait "${build_pid[$t]}" || failed+=("$t")
  done
  for t in "${failed[@]}"; do
    echo "-- build of $t failed; the end of $work/build-$t.log:" >&2
    tail -n 15 "$work/build-$t.log" | sed 's/^/   /' >&2
  done
  [ ${#failed[@]} -eq 0 ] || die "cannot build: ${failed[*]}"
fi
[ -x "$native_bin" ] || die "no native program at $native_bin"
native_bin=$(realpath "$native_bin")
for t in "${targets[@]}"; do
  [ -f "${program[$t]}" ] || die "no $t program at ${program[$t]}"
  program[$t]=$(realpath "${program[$t]}")
done

# Windows programs run under wine in a prefix of their own, initialised once
# (the slow first start) and kept alive by a persistent wineserver for the
# runs, so that each run starts in tens of milliseconds.
wine_started=0
finish() {
  if [ "$wine_started" -eq 1 ]; then
    WINEPREFIX=$work/wineprefix "$wineserver" -k 2>/dev/null || true
    rm -rf "$work/wineprefix"
    wine_started=0
  fi
}
trap finish EXIT
declare -A run_with=()
for t in "${targets[@]}"; do
  case "$t" in
    windows)
      wine=$(find_wine)
      wineserver=$(command -v wineserver || echo "$(dirname "$(realpath "$wine")")/wineserver")
      [ -x "$wineserver" ] || die "wineserver not found beside $wine"
      export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
      mkdir -p "$WINEPREFIX"
      wine_started=1
      echo "== initialising the wine prefix $WINEPREFIX"
      t0=$SECONDS
      "$wineserver" -p || die "cannot start $wineserver"
      "$wine" "${program[$t]}" </dev/null >"$work/wine-init.out" 2>"$work/wine-init.err" ||
        grep -q -F '*ERR*' "$work/wine-init.out" ||
        die "the Windows program does not start under wine (see $work/wine-init.err)"
      echo "   $((SECONDS - t0)) s"
      run_with[$t]=$wine
      ;;
    i686)
      # Run directly: only a static program runs without an i386 library tree.
      if command -v file >/dev/null && file -L "${program[$t]}" | grep -q 'dynamically linked'; then
        echo "cross-check: warning: ${program[$t]} is not static" >&2
      fi
      run_with[$t]=""
      ;;
    web) run_with[$t]="node $root/tests/web/run_module.cjs" ;;
    *) run_with[$t]="${emulator[$t]} -L /usr/${triple[$t]}" ;;  # -L for a program that is not static
  esac
done

echo "== corpus (seed $seed) in $work/corpus"
rm -rf "$work/corpus"
python3 tools/make-corpus.py "$work/corpus" --seed "$seed"
manifest=$work/corpus/manifest.tsv
printf '%s\n' "${arg_sets[@]}" >"$work/arg-sets"

# The runs: one line "name k" each, k the argument set (the line k + 1 of
# arg-sets, or "m" for the manifest's own column).
awk -F'\t' -v sets="${#arg_sets[@]}" '
  NF >= 5 && $5 != "" { print $1, "m"; next }
  { for (k = 0; k < sets; ++k) print $1, k }' "$manifest" >"$work/runs-all"
# Under wine: every bulk run, and the edge runs sampled when asked.
if [ -n "$windows_edge" ]; then
  awk -F'\t' -v want="$windows_edge" '
    NR == FNR { group[$1] = $4; if ($2 == "edge") ++edges; next }
    { g = group[substr($0, 1, index($0, " ") - 1)] }
    $1 !~ /^edge-/ || g == "bytes" || g == "fixed" { print; next }
    { ++n; if (int(n * want / edges) != int((n - 1) * want / edges)) print }' \
    "$manifest" "$work/runs-all" >"$work/runs-windows"
fi

# Runs one batch of runs of a program: its output to <out>/<name>.<k>.out, its
# exit status to <name>.<k>.rc. A run that hangs is stopped after 120 s
# (status 124, which then shows up as a difference or in the checks).
# shellcheck disable=SC2317  # run by xargs through bash -c
run_batch() {
  local runner=$1 bin=$2 work=$3 out=$4 name k args
  shift 4
  while [ $# -gt 0 ]; do
    name=$1 k=$2
    shift 2
    if [ "$k" = m ]; then
      args=$(awk -F'\t' -v n="$name" '$1 == n { print $5; exit }' "$work/corpus/manifest.tsv")
    else
      args=$(sed -n "$((k + 1))p" "$work/arg-sets")
    fi
    # shellcheck disable=SC2086  # the runner and the arguments are split at blanks
    timeout -k 5 120 $runner "$bin" $args <"$work/corpus/$name.in" \
      >"$out/$name.$k.out" 2>"$out/$name.$k.err" &&
      echo 0 >"$out/$name.$k.rc" || echo $? >"$out/$name.$k.rc"
  done
}
export -f run_batch

run_side() {
  local label=$1 runner=$2 bin=$3 runs=$work/runs-all t0=$SECONDS
  [ "$label" != windows ] || [ ! -f "$work/runs-windows" ] || runs=$work/runs-windows
  rm -rf "${work:?}/$label"
  mkdir -p "$work/$label"
  # Bulk runs are long: one per process slot; edge runs go in batches.
  grep -v '^edge-' "$runs" | xargs -P "$jobs" -n 2 bash -c 'run_batch "$@"' _ \
    "$runner" "$bin" "$work" "$work/$label"
  grep '^edge-' "$runs" | xargs -P "$jobs" -n 64 bash -c 'run_batch "$@"' _ \
    "$runner" "$bin" "$work" "$work/$label"
  echo "$((SECONDS - t0))" >"$work/$label.seconds"
  echo "   $label: $(wc -l <"$runs") runs in $((SECONDS - t0)) s"
}

echo "== running $native_bin"
run_side native "" "$native_bin"
for t in "${targets[@]}"; do
  echo "== running ${program[$t]}${run_with[$t]:+ under ${run_with[$t]##*/}}"
  run_side "$t" "${run_with[$t]}" "${program[$t]}"
done

# An emulator now and then loses a run's output under load (wine has been
# seen to, with the machine busy): a run that differs from the native one is
# run once more, and only a difference that stays is counted below. The runs
# made twice are named.
python3 - "$work" "${targets[@]}" >"$work/retry" <<'EOF'
import os
import sys

work, targets = sys.argv[1], sys.argv[2:]
for target in targets:
    for entry in sorted(os.listdir(os.path.join(work, target))):
        if not entry.endswith(".rc"):
            continue
        run = entry[:-3]
        same = True
        for suffix in (".out", ".rc"):
            with open(os.path.join(work, "native", run + suffix), "rb") as a, \
                 open(os.path.join(work, target, run + suffix), "rb") as b:
                same = same and a.read() == b.read()
        if not same:
            name, k = run.rsplit(".", 1)
            print(target, name, k)
EOF
while read -r t name k; do
  echo "   $t: $name ($k) differs; run once more"
  run_batch "${run_with[$t]}" "${program[$t]}" "$work" "$work/$t" "$name" "$k"
done <"$work/retry"

echo "== comparing"
status=0
python3 - "$work" "$allow_partial" "${targets[@]}" <<'EOF' || status=$?
import os
import re
import sys

work, allow_partial, targets = sys.argv[1], sys.argv[2] == "1", sys.argv[3:]
manifest = {}
with open(os.path.join(work, "corpus", "manifest.tsv")) as f:
    for line in f:
        fields = line.rstrip("\n").split("\t")
        manifest[fields[0]] = fields
with open(os.path.join(work, "arg-sets")) as f:
    arg_sets = f.read().split("\n")[:-1]


def args_of(name, k):
    return manifest[name][4] if k == "m" else arg_sets[int(k)]


def result(side, run):
    base = os.path.join(work, side, run)
    with open(base + ".out", "rb") as f:
        out = f.read()
    with open(base + ".rc") as f:
        rc = f.read().strip()
    return out, rc


def runs_of(side):
    return sorted(n[:-3] for n in os.listdir(os.path.join(work, side)) if n.endswith(".rc"))


def input_line_of_turn(name, turn):
    """Each non-blank input line of a bare run is one turn, and each turn
    starts with one prompt."""
    with open(os.path.join(work, "corpus", name + ".in"), "rb") as f:
        lines = f.read().split(b"\n")
    n = 0
    for line in lines:
        if line.strip(b" \t\r"):
            n += 1
            if n == turn:
                return line[:200]
    return b""


def show(data):
    return data[:200].decode("latin-1").encode("unicode_escape").decode()


def show_difference(target, run, native, other):
    name, k = run.rsplit(".", 1)
    kind, group = manifest[name][1], manifest[name][3]
    print("  first difference on %s: run %s (%s, %s), arguments '%s', input %s"
          % (target, name, kind, group, args_of(name, k),
             os.path.join(work, "corpus", name + ".in")))
    print("    exit status: native %s, %s %s" % (native[1], target, other[1]))
    a, b = native[0], other[0]
    if a == b:
        print("    outputs are identical")
        return
    at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
    line = a[:at].count(b"\n")
    print("    outputs differ at byte %d, line %d" % (at + 1, line + 1))
    turn = max(1, a[:at].count(b"ENTER Y: "))
    print("    input line of turn %d: %s" % (turn, show(input_line_of_turn(name, turn))))
    print("    native   line: %s" % show((a.split(b"\n") + [b""])[line]))
    print("    %-8s line: %s" % (target, show((b.split(b"\n") + [b""])[line])))


# The native runs: the bare dialogue must work through every bulk run and end
# every run in exactly one failure line.
native_runs = runs_of("native")
native = {run: result("native", run) for run in native_runs}
short_runs, bad_end, turns_done, turns_planned = [], [], 0, 0
for run in native_runs:
    name, k = run.rsplit(".", 1)
    if args_of(name, k).strip():
        continue
    out = native[run][0]
    if out.count(b"*ERR*") != 1 or b"*ERR*" not in out.rstrip(b"\r\n").split(b"\n")[-1]:
        bad_end.append(run)
    if manifest[name][1] == "bulk":
        done = max(0, out.count(b"ENTER Y: ") - 1)
        planned = int(manifest[name][2])
        turns_done += done
        turns_planned += planned
        if done != planned:
            short_runs.append("%s: %d of %d turns" % (run, done, planned))

lines = 0
for name in manifest:
    with open(os.path.join(work, "corpus", name + ".in"), "rb") as f:
        lines += f.read().count(b"\n")
print("corpus:               %d runs (%d bulk, %d edge), %d input lines"
      % (len(manifest), sum(1 for m in manifest.values() if m[1] == "bulk"),
         sum(1 for m in manifest.values() if m[1] == "edge"), lines))
print("argument sets:        %s" % ", ".join("'%s'" % a for a in arg_sets))
print("turns completed:      %d of %d in the bare bulk runs" % (turns_done, turns_planned))
print("output bytes (native): %d" % sum(len(o) for o, _ in native.values()))
print("runs not ending in one *ERR* line: %d" % len(bad_end))
print("bulk runs ended early: %d" % len(short_runs))

with open(os.path.join(work, "native.seconds")) as f:
    print("%-8s %6d runs %9s %6s s" % ("native", len(native_runs), "", f.read().strip()))
status = 0
for target in targets:
    runs = runs_of(target)
    differ = []
    for run in runs:
        other = result(target, run)
        if other != native[run]:
            differ.append((run, other))
    with open(os.path.join(work, target + ".seconds")) as f:
        seconds = f.read().strip()
    covered = sum(1 for run in runs if run.startswith("bulk-"))
    print("%-8s %6d runs %6d differ %6s s   (%d bulk, %d edge)"
          % (target, len(runs), len(differ), seconds, covered, len(runs) - covered))
    if differ:
        status = 1
        show_difference(target, differ[0][0], native[differ[0][0]], differ[0][1])

if status == 0 and not allow_partial and (short_runs or bad_end):
    if short_runs:
        print("first bulk run that ended early: %s" % short_runs[0])
    if bad_end:
        print("first run without a final *ERR* line: %s" % bad_end[0])
    status = 2
sys.exit(status)
EOF
finish
if [ "$status" -eq 0 ]; then
  [ "$keep" -eq 1 ] || rm -rf "$work"
  echo "time:                 $((SECONDS - started)) s, builds included"
  echo "cross-check: outputs identical on native x86-64 and ${targets[*]}"
else
  echo "time:                 $((SECONDS - started)) s, builds included"
  echo "cross-check: FAILED; corpus and outputs kept in $work"
fi
exit "$status"
