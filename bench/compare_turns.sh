#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares the turn of two builds with both streams in memory, in paired
# runs, to decide whether a change pays for itself.
#
#   bench/compare_turns.sh [--pairs N] [--input FILE] [--cpu N|none] BASE NEW
#     BASE, NEW     two bench_turn_memory programs (bench build), for
#                   instance build-bench/bench/bench_turn_memory of two
#                   worktrees
#     --pairs N     paired runs (default 41)
#     --input FILE  the turns over FILE's lines (BM_TurnInMemoryInput);
#                   default: the benchmark's hundred thousand mixed lines,
#                   which the branch predictor cannot learn
#                   (BM_TurnInMemoryFile)
#     --cpu N       run both programs on CPU N alone (taskset); default:
#                   the last CPU this script may use; none: wherever the
#                   system puts them
#
# Each run is the fastest of five repetitions, in ns per turn. The pair
# runs BASE first when odd and NEW first when even, so that a drift of the
# machine's speed falls on both sides alike; the machine's speed also
# varies by more than a change worth keeping, which only the per-pair
# differences see through. Printed: each program's median and fastest run,
# and the quartiles and median of NEW - BASE over the pairs, also as a
# share of BASE's median turn (negative: NEW is faster).
#
# Exit status: 0; 2 when a program gives no figure; 3 on bad usage or a
# missing tool.
set -euo pipefail

pairs=41
input=""
cpu=""
usage() { sed -n '3,/^set -euo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --pairs) pairs=${2:?}; shift 2 ;;
    --input) input=${2:?}; shift 2 ;;
    --cpu) cpu=${2:?}; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    --) shift; break ;;
    -*) echo "compare_turns.sh: unknown option $1" >&2; exit 3 ;;
    *) break ;;
  esac
done
if [ $# -ne 2 ]; then
  echo "usage: bench/compare_turns.sh [--pairs N] [--input FILE] [--cpu N|none] BASE NEW" >&2
  exit 3
fi
base=$1
new=$2
case "$pairs" in '' | *[!0-9]* | 0) echo "compare_turns.sh: --pairs takes a count" >&2; exit 3 ;; esac
for program in "$base" "$new"; do
  [ -x "$program" ] || { echo "compare_turns.sh: no program $program" >&2; exit 3; }
done
if [ -n "$input" ] && [ ! -r "$input" ]; then
  echo "compare_turns.sh: cannot read $input" >&2
  exit 3
fi

pin=()
if [ "$cpu" != none ]; then
  command -v taskset >/dev/null || { echo "compare_turns.sh: taskset is missing" >&2; exit 3; }
  if [ -z "$cpu" ]; then
    cpu=$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')
  fi
  pin=(taskset -c "$cpu")
fi

benchmark=BM_TurnInMemoryFile
[ -n "$input" ] && benchmark=BM_TurnInMemoryInput

# ns per turn of one run: the fastest repetition, from items per second.
run_once() {
  FPSHOW_BENCH_INPUT="$input" "${pin[@]}" "$1" --benchmark_filter="^$benchmark\$" \
    --benchmark_repetitions=5 --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$benchmark\"" '
      $1 == name && $7 > 0 { ns = 1e9 / $7; if (best == "" || ns < best) best = ns }
      END { if (best != "") printf "%.2f\n", best }'
}

figures=$(mktemp "${TMPDIR:-/tmp}/compare_turns.XXXXXX")
trap 'rm -f "$figures"' EXIT
for ((pair = 1; pair <= pairs; pair++)); do
  if ((pair % 2)); then
    a=$(run_once "$base"); b=$(run_once "$new")
  else
    b=$(run_once "$new"); a=$(run_once "$base")
  fi
  if [ -z "$a" ] || [ -z "$b" ]; then
    echo "compare_turns.sh: no figure from a run of $benchmark" >&2
    exit 2
  fi
  echo "$a $b" >>"$figures"
done

# The value at quantile q of the sorted column.
quantile() { sort -g | awk -v q="$1" '{ v[NR] = $1 } END {
  x = 1 + (NR - 1) * q; i = int(x); f = x - i
  printf "%.1f", (i < NR) ? v[i] + f * (v[i + 1] - v[i]) : v[NR] }'; }
base_median=$(awk '{ print $1 }' "$figures" | quantile 0.5)
echo "turns in memory ($benchmark${input:+ over $input}), $pairs pairs${pin[*]:+, ${pin[*]}}"
printf '%-5s %s ns per turn: median %s, fastest %s\n' BASE "$base" "$base_median" \
  "$(awk '{ print $1 }' "$figures" | quantile 0)"
printf '%-5s %s ns per turn: median %s, fastest %s\n' NEW "$new" \
  "$(awk '{ print $2 }' "$figures" | quantile 0.5)" "$(awk '{ print $2 }' "$figures" | quantile 0)"
differences() { awk '{ print $2 - $1 }' "$figures"; }
median_difference=$(differences | quantile 0.5)
echo "NEW - BASE per pair: quartiles $(differences | quantile 0.25) .. $(differences | quantile 0.75) ns, median $median_difference ns"
awk -v d="$median_difference" -v b="$base_median" \
  'BEGIN { printf "median difference as a share of BASE'"'"'s turn: %+.1f %%\n", 100 * d / b }'
