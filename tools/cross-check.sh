#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that fpshow writes the same bytes and ends with the same exit status
# on x86-64 and on aarch64: cross-compiles the program, runs it under
# qemu-aarch64 and the native release build on a generated corpus
# (tools/make-corpus.py, over 100,000 lines), and compares every run.
#
#   tools/cross-check.sh [options]
#     --native BIN     use this native program instead of building build/fpshow
#     --cross BIN      use this aarch64 program instead of building build-aarch64/fpshow
#     --seed N         corpus seed (default 6)
#     --jobs N         parallel program runs (default: processors, at most 4)
#     --work DIR       keep the corpus and outputs in DIR (default: a temporary
#                      directory, removed unless the check fails)
#     --allow-partial  do not fail when the bulk runs stop early (a program
#                      that does not read its input yet)
#
# Exit status: 0 when all runs agree; 1 on any difference between the two
# builds; 2 when the outputs agree but the program did not work through the
# corpus (a bulk run ended before its input did, or a run's output does not
# end in exactly one "*ERR*" line); 3 on a build or set-up failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

native_bin=""
cross_bin=""
seed=6
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 4 ] || jobs=4
work=""
allow_partial=0
while [ $# -gt 0 ]; do
  case "$1" in
    --native) native_bin=$2; shift 2 ;;
    --cross) cross_bin=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --allow-partial) allow_partial=1; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "cross-check: unknown option $1" >&2; exit 3 ;;
  esac
done

die() { echo "cross-check: $*" >&2; exit 3; }
started=$SECONDS

if ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64 >/dev/null; then
  tools/install-deps || die "could not install g++-aarch64-linux-gnu and qemu-user"
fi
command -v qemu-aarch64 >/dev/null || die "qemu-aarch64 not found"
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu   # only needed if the program is not static

if [ -z "$native_bin" ]; then
  echo "== native release build (build/)"
  { cmake --preset default && cmake --build --preset default -j4 --target fpshow; } >/dev/null ||
    die "native build failed"
  native_bin=$root/build/fpshow
fi
if [ -z "$cross_bin" ]; then
  echo "== aarch64 cross build (build-aarch64/)"
  { cmake -S . -B build-aarch64 -G Ninja \
      --toolchain cmake/toolchains/aarch64-linux-gnu.cmake \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFPSHOW_WERROR=ON &&
    cmake --build build-aarch64 -j4 --target fpshow; } >/dev/null || die "cross build failed"
  cross_bin=$root/build-aarch64/fpshow
fi
[ -x "$native_bin" ] || die "no native program at $native_bin"
[ -f "$cross_bin" ] || die "no aarch64 program at $cross_bin"
native_bin=$(realpath "$native_bin")
cross_bin=$(realpath "$cross_bin")
if command -v file >/dev/null && ! file -L "$cross_bin" | grep -q aarch64; then
  echo "cross-check: warning: $cross_bin is not an aarch64 executable" >&2
fi

keep=1
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-cross-check.XXXXXX")
  keep=0
fi
mkdir -p "$work"
work=$(realpath "$work")
rm -rf "$work/corpus" "$work/native" "$work/aarch64"
mkdir -p "$work/native" "$work/aarch64"

echo "== corpus (seed $seed) in $work/corpus"
python3 tools/make-corpus.py "$work/corpus" --seed "$seed"
manifest=$work/corpus/manifest.tsv
mapfile -t names < <(cut -f1 "$manifest")

# Runs one batch of corpus entries: program output to <out>/<name>.out, its
# exit status to <name>.rc. A run that hangs is stopped after 120 s (status
# 124, which then shows up as a difference or in the checks below).
# shellcheck disable=SC2317  # run by xargs through bash -c
run_batch() {
  local runner=$1 bin=$2 corpus=$3 out=$4 name
  shift 4
  for name in "$@"; do
    if [ -n "$runner" ]; then
      timeout -k 5 120 "$runner" "$bin" <"$corpus/$name.in" >"$out/$name.out" 2>"$out/$name.err" &&
        echo 0 >"$out/$name.rc" || echo $? >"$out/$name.rc"
    else
      timeout -k 5 120 "$bin" <"$corpus/$name.in" >"$out/$name.out" 2>"$out/$name.err" &&
        echo 0 >"$out/$name.rc" || echo $? >"$out/$name.rc"
    fi
  done
}
export -f run_batch

run_side() {
  local label=$1 runner=$2 bin=$3 t0=$SECONDS
  # Bulk runs are long: one per process slot; edge runs go in batches.
  local batch kind size
  for batch in "bulk 1" "edge 32"; do
    read -r kind size <<<"$batch"
    printf '%s\n' "${names[@]}" | grep "^$kind-" |
      xargs -P "$jobs" -n "$size" bash -c 'run_batch "$@"' _ "$runner" "$bin" "$work/corpus" "$work/$label"
  done
  echo "   $label: ${#names[@]} runs in $((SECONDS - t0)) s"
}

echo "== running $native_bin"
run_side native "" "$native_bin"
echo "== running $cross_bin under qemu-aarch64"
run_side aarch64 qemu-aarch64 "$cross_bin"

# Shows the first difference of one run: where it is, the input that
# produced it, and the two output lines.
show_difference() {
  local name=$1 kind=$2 group=$3 a=$work/native/$1.out b=$work/aarch64/$1.out
  local rc_a rc_b where byte line turn
  rc_a=$(<"$work/native/$name.rc")
  rc_b=$(<"$work/aarch64/$name.rc")
  echo "first difference: run $name ($kind, $group), input $work/corpus/$name.in"
  echo "  exit status: native $rc_a, aarch64 $rc_b"
  if where=$(cmp "$a" "$b" 2>&1); then
    echo "  outputs are identical"
    return
  fi
  echo "  $where"
  byte=$(sed -n 's/.* byte \([0-9]*\).*/\1/p' <<<"$where")
  line=$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<<"$where")
  if [ -z "$byte" ]; then          # one output is a prefix of the other
    byte=$(( $(wc -c <"$a") < $(wc -c <"$b") ? $(wc -c <"$a") + 1 : $(wc -c <"$b") + 1 ))
    line=$(head -c "$byte" "$a" | wc -l)
    line=$((line + 1))
  fi
  # Each non-blank input line of a run is one turn and each turn starts with
  # one prompt: the prompts before the differing byte name the input line.
  turn=$(head -c "$byte" "$a" | grep -o 'ENTER Y: ' | wc -l || true)
  [ "$turn" -ge 1 ] || turn=1
  echo "  input line of turn $turn:"
  awk -v t="$turn" '{ s = $0; sub(/\r$/, "", s); gsub(/[ \t]/, "", s)
                      if (s != "" && ++n == t) { print; exit } }' "$work/corpus/$name.in" |
    cut -c1-200 | cat -v | sed 's/^/    /'
  echo "  native  output line $line: $(sed -n "${line}p" "$a" | cut -c1-200 | cat -v)"
  echo "  aarch64 output line $line: $(sed -n "${line}p" "$b" | cut -c1-200 | cat -v)"
}

echo "== comparing"
differ=0
first_differ=""
short_runs=0
first_short=""
bad_end=0
first_bad_end=""
turns_done=0
turns_planned=0
while IFS=$'\t' read -r name kind turns group; do
  a=$work/native/$name.out
  b=$work/aarch64/$name.out
  if [ "$(<"$work/native/$name.rc")" != "$(<"$work/aarch64/$name.rc")" ] || ! cmp -s "$a" "$b"; then
    differ=$((differ + 1))
    [ -n "$first_differ" ] || first_differ="$name $kind $group"
  fi
  # Every run must end in exactly one failure line, the last line.
  errs=$(grep -c -F '*ERR*' "$a" || true)
  if [ "$errs" -ne 1 ] || ! tail -n 1 "$a" | grep -q -F '*ERR*'; then
    bad_end=$((bad_end + 1))
    [ -n "$first_bad_end" ] || first_bad_end=$name
  fi
  if [ "$kind" = bulk ]; then
    prompts=$(grep -o 'ENTER Y: ' "$a" | wc -l || true)
    done_here=$((prompts > 0 ? prompts - 1 : 0))
    turns_done=$((turns_done + done_here))
    turns_planned=$((turns_planned + turns))
    if [ "$done_here" -ne "$turns" ]; then
      short_runs=$((short_runs + 1))
      [ -n "$first_short" ] || first_short="$name: $done_here of $turns turns"
    fi
  fi
done <"$manifest"

runs=${#names[@]}
lines=$(cat "$work"/corpus/*.in | wc -l)
bytes=$(cat "$work"/native/*.out | wc -c)
echo "runs compared:        $runs ($(grep -c $'\tbulk\t' "$manifest") bulk, $(grep -c $'\tedge\t' "$manifest") edge)"
echo "input lines:          $lines"
echo "turns completed:      $turns_done of $turns_planned in the bulk runs"
echo "output bytes (native): $bytes"
echo "runs that differ:     $differ"
echo "runs not ending in one *ERR* line: $bad_end"
echo "bulk runs ended early: $short_runs"
echo "time:                 $((SECONDS - started)) s"

status=0
if [ "$differ" -ne 0 ]; then
  # shellcheck disable=SC2086
  show_difference $first_differ
  status=1
fi
if [ "$status" -eq 0 ] && [ "$allow_partial" -eq 0 ] && { [ "$short_runs" -ne 0 ] || [ "$bad_end" -ne 0 ]; }; then
  [ -z "$first_short" ] || echo "first bulk run that ended early: $first_short (input $work/corpus/${first_short%%:*}.in)"
  [ -z "$first_bad_end" ] || echo "first run without a final *ERR* line: $first_bad_end (input $work/corpus/$first_bad_end.in)"
  status=2
fi
if [ "$status" -eq 0 ]; then
  echo "cross-check: native and aarch64 outputs identical"
  [ "$keep" -eq 1 ] || rm -rf "$work"
else
  echo "cross-check: FAILED; corpus and outputs kept in $work"
fi
exit "$status"
