#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures fpshow on a file of numbers against its system-call floor, to a
# file and to /dev/null, and its peak memory.
#
#   bench/throughput.sh [--build DIR | --bin PATH] [--count N] [--repeat R]
#                       [--seed S] [--cpu N|none] [--work DIR] [--check]
#     --build DIR  measure DIR/fpshow (default build: the default preset's
#                  plain release build, what the tests and benchmarks build;
#                  build-release-pgo for the Debian package's program, with
#                  profile-guided and link-time optimisation)
#     --bin PATH   program to measure (default build/fpshow)
#     --count N    numbers in the largest input (default 1000000); the
#                  counts 10^4, 10^5, ... below it are measured too
#     --repeat R   paired runs per measurement; medians count (default 5)
#     --seed S     seed of the generated numbers (default 1)
#     --cpu N      run every program on CPU N alone (taskset), so that none
#                  is moved between CPUs mid-run (default: the last CPU this
#                  script may use; none: wherever the system puts them)
#     --work DIR   where the inputs and outputs go (default: a temporary
#                  directory, removed at the end)
#     --check      exit 1 when a goal is missed at the largest count: more
#                  than 1.15 times the floor to a file, 1.5 times to
#                  /dev/null (both against the floor in the dialogue's
#                  order), or peak resident memory of 2 MiB or more
#
# The input holds numbers in the forms users feed in: plain decimals,
# exponents with E, e and D, negatives, repeat counts (3*7.5), leading
# blanks and tabs, 17 to 25 digit numbers. Every one is analysable: no zero,
# magnitudes between 1e-300 and 1e38.
#
# The floor is bench/floor/io_floor.cpp (compiled here with c++ -O2): the same
# input read and as many output bytes written, both in 128-byte requests, the
# program's buffer size for redirected streams, made as fpshow makes them,
# with nothing computed. "ratio" compares fpshow with the floor making its
# requests in the dialogue's order, the writes between the reads, as fpshow
# must (bench/floor/dialogue_schedule.cpp works the order out before the timed
# runs; the requests match fpshow's, one by one, but for the last write): the
# goals are set against it. "phased" compares with the same floor making all
# its reads first and then all its writes, an order the dialogue cannot take.
# Each of the R rounds runs fpshow and the floors back to back (a pair),
# fpshow first in odd rounds and last in even ones, so that a drift of the
# machine's speed within a round falls on both sides alike; the figures are
# the medians of the wall-clock times and of the per-pair ratios. Every run is
# made alike: its ends opened by the shell, under /usr/bin/time (which keeps
# them open too, so every request on a file takes the kernel's file position
# lock, on both sides), and, to a file, into a new file after sync, so that no
# run's time holds the truncation or the writeback of the output before it,
# nor the flush that ext4 starts when a truncated file is closed. dd bs=128
# over the input and over fpshow's output (twice the requests, since it also
# reads the output back) is shown as a second reference only. User time per
# number comes from /usr/bin/time, for fpshow and for the floor in the
# dialogue's order; cost per number is shown for every count so that it can be
# seen to stay flat.
#
# Exit status: 0; 1 with --check when a goal is missed; 2 when the program
# does not work through its whole input (then the figures mean nothing);
# 3 on bad usage or a missing tool.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/fpshow
count=1000000
repeat=5
seed=1
cpu=""
work=""
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) bin=$2/fpshow; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --check) check=1; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "throughput: unknown option $1" >&2; exit 3 ;;
  esac
done
[ -x "$bin" ] || { echo "throughput: no program at $bin (cmake --preset default && cmake --build --preset default, or the release-pgo preset for build-release-pgo)" >&2; exit 3; }
[ -x /usr/bin/time ] || { echo "throughput: /usr/bin/time missing (tools/install-deps)" >&2; exit 3; }
bin=$(realpath "$bin")

# The CPU every measured program runs on.
pin=()
if [ "$cpu" != none ] && command -v taskset >/dev/null; then
  if [ -z "$cpu" ]; then
    # The last CPU of this script's affinity list ("0-14", "0,2,5-7").
    cpu=$(taskset -pc $$ | sed 's/.*: *//; s/.*[,-]//')
  fi
  pin=(taskset -c "$cpu")
elif [ "$cpu" != none ] && [ -n "$cpu" ]; then
  echo "throughput: --cpu needs taskset (util-linux)" >&2; exit 3
fi

keep=1
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-throughput.XXXXXX")
  keep=0
fi
mkdir -p "$work"
floor=$work/io_floor
"${CXX:-c++}" -std=c++20 -O2 -o "$floor" bench/floor/io_floor.cpp ||
  { echo "throughput: cannot compile bench/floor/io_floor.cpp" >&2; exit 3; }
schedule=$work/dialogue_schedule
"${CXX:-c++}" -std=c++20 -O2 -o "$schedule" bench/floor/dialogue_schedule.cpp ||
  { echo "throughput: cannot compile bench/floor/dialogue_schedule.cpp" >&2; exit 3; }
# The dialogue's output without numbers, the prompt and the end's report:
# a turn writes its size less that of the report.
empty_bytes=$("$bin" </dev/null | wc -c)
prompt_bytes=$("$bin" </dev/null | awk '{ print index($0, "*ERR*") - 1; exit }')

# The numbers, one per line. x is log-uniform over the analysable range, so
# every exponent from 1e-300 to 1e38 is as likely as any other.
awk -v n="$count" -v seed="$seed" '
  function magnitude() { return exp(log(1e-300) + rand() * (log(1e38) - log(1e-300))) }
  function digits(k,   s, i) { s = int(1 + rand() * 9); for (i = 1; i < k; i++) s = s int(rand() * 10); return s }
  BEGIN {
    srand(seed)
    for (i = 0; i < n; i++) {
      form = int(rand() * 10)
      if (form == 0)      s = sprintf("%.*f", 1 + int(rand() * 8), 1 + rand() * 1e6)
      else if (form == 1) s = sprintf("%d", 1 + int(rand() * 1e9))
      else if (form == 2) s = sprintf("%.*E", int(rand() * 10), magnitude())
      else if (form == 3) { s = sprintf("%.*E", int(rand() * 10), magnitude()); sub(/E/, "D", s) }
      else if (form == 4) s = sprintf("%.*e", int(rand() * 6), magnitude())
      else if (form == 5) s = sprintf("%d*%.6g", 1 + int(rand() * 9), magnitude())
      else if (form == 6) s = sprintf("%.17g", magnitude())
      else if (form == 7) s = sprintf("%s.%sE%d", digits(10 + int(rand() * 10)), digits(5), int(rand() * 30) - 60)
      else if (form == 8) s = sprintf("%.3f", 0.5 + rand() * 100)
      else                s = sprintf("%.*E", 16, magnitude())
      if (rand() < 0.3) s = (form == 5) ? s : "-" s
      r = rand()
      if (r < 0.1) s = "   " s
      else if (r < 0.15) s = "\t" s
      print s
    }
  }' >"$work/input-$count"

sizes=()
for ((n = 10000; n < count; n *= 10)); do sizes+=("$n"); done
sizes+=("$count")
for n in "${sizes[@]}"; do
  [ "$n" -eq "$count" ] || head -n "$n" "$work/input-$count" >"$work/input-$n"
done

# Microseconds of wall clock for one run of "$@".
took() {
  local start end
  start=${EPOCHREALTIME/[.,]/}
  "$@"
  end=${EPOCHREALTIME/[.,]/}
  echo $((end - start))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# shellcheck disable=SC2317  # all run through took
run_program() { "${pin[@]}" /usr/bin/time -f %U -a -o "$work/user" "$bin" <"$1" >"$2" || true; }
# shellcheck disable=SC2317
# The floor: USER_TIMES INPUT OUTPUT BYTES, and a SCHEDULE for the
# dialogue's order.
run_floor() {
  local user=$1 in=$2 out=$3
  shift 3
  "${pin[@]}" /usr/bin/time -f %U -a -o "$user" "$floor" - - "$@" <"$in" >"$out"
}
# Outside the timed runs: a new output file, and nothing left to write back.
fresh_sink() {
  [ "$1" = /dev/null ] || rm -f "$1"
  sync
}
# shellcheck disable=SC2317
run_dd() {
  "${pin[@]}" dd if="$1" bs=128 of=/dev/null status=none
  "${pin[@]}" dd if="$2" bs=128 of="$3" status=none
}

status=0
echo "fpshow throughput: $bin, medians of $repeat paired runs, seed $seed, ${pin[*]:-no CPU pinning}"
printf '%-10s %10s %10s %10s %8s %10s %10s %11s %8s %8s %14s\n' target numbers "fpshow s" "floor s" ratio \
  "ns/number" "user ns/n" "floor user" "phased" "dd ratio" "output bytes"
for n in "${sizes[@]}"; do
  in=$work/input-$n
  out=$work/output-$n
  # The output file once, for its size and the check that every number was
  # worked through.
  run_program "$in" "$out"
  bytes=$(wc -c <"$out")
  prompts=$(grep -o 'ENTER Y: ' "$out" | wc -l || true)
  if [ "$prompts" -ne $((n + 1)) ] || ! tail -n 1 "$out" | grep -q 'IO-09'; then
    echo "throughput: the program stopped after $((prompts > 0 ? prompts - 1 : 0)) of $n numbers; last line: $(tail -n 1 "$out" | cut -c1-120 | cat -v)" >&2
    status=2
  fi
  "$schedule" "$in" $(((bytes - empty_bytes) / n)) "$prompt_bytes" "$work/schedule-$n"
  for target in file null; do
    if [ "$target" = file ]; then sink=$work/sink-$n; else sink=/dev/null; fi
    : >"$work/user"
    : >"$work/user-floor"
    : >"$work/pairs"
    for ((r = 0; r < repeat; r++)); do
      if ((r % 2 == 0)); then fresh_sink "$sink"; t_prog=$(took run_program "$in" "$sink"); fi
      fresh_sink "$sink"
      t_order=$(took run_floor "$work/user-floor" "$in" "$sink" "$bytes" "$work/schedule-$n")
      fresh_sink "$sink"
      t_phased=$(took run_floor /dev/null "$in" "$sink" "$bytes")
      fresh_sink "$sink"
      t_dd=$(took run_dd "$in" "$out" "$sink")
      if ((r % 2 == 1)); then fresh_sink "$sink"; t_prog=$(took run_program "$in" "$sink"); fi
      echo "$t_prog $t_order $t_dd $t_phased" >>"$work/pairs"
    done
    m_prog=$(awk '{ print $1 }' "$work/pairs" | median)
    m_floor=$(awk '{ print $2 }' "$work/pairs" | median)
    m_ratio=$(awk '{ print ($2 > 0 ? $1 / $2 : 0) }' "$work/pairs" | median)
    m_dd=$(awk '{ print ($3 > 0 ? $1 / $3 : 0) }' "$work/pairs" | median)
    m_phased=$(awk '{ print ($4 > 0 ? $1 / $4 : 0) }' "$work/pairs" | median)
    m_user=$(median <"$work/user")
    m_user_floor=$(median <"$work/user-floor")
    awk -v t="$target" -v n="$n" -v p="$m_prog" -v f="$m_floor" -v r="$m_ratio" -v u="$m_user" -v uf="$m_user_floor" \
      -v d="$m_dd" -v o="$m_phased" -v b="$bytes" 'BEGIN {
      printf "%-10s %10d %10.4f %10.4f %8.3f %10.1f %10.1f %11.1f %8.3f %8.3f %14d\n", t, n, p / 1e6, f / 1e6, r,
        p * 1000 / n, u * 1e9 / n, uf * 1e9 / n, o, d, b }'
    echo "$target $n $m_prog $m_ratio $m_phased" >>"$work/figures"
  done
  rm -f "$work/sink-$n"
done

/usr/bin/time -f %M -o "$work/peak" "$bin" <"$work/input-$count" >/dev/null || true
peak=$(tail -n 1 "$work/peak")
echo "peak resident memory ($count numbers): $peak KiB"
awk -v peak="$peak" -v check="$check" -v largest="$count" '
  { key = $1; if (!(key in first)) { first[key] = $3 / $2 }; last[key] = $3 / $2; ratio[key, $2] = $4
    phased[key, $2] = $5 }
  END {
    missed = 0
    for (t in first) printf "cost per number to %s, largest / smallest count: %.3f\n", t, last[t] / first[t]
    rf = ratio["file", largest]; rn = ratio["null", largest]
    printf "goal to a file <= 1.15 x floor at %d numbers: %.3f %s\n", largest, rf, (rf <= 1.15 ? "met" : "MISSED")
    printf "goal to /dev/null <= 1.5 x floor at %d numbers: %.3f %s\n", largest, rn, (rn <= 1.5 ? "met" : "MISSED")
    printf "goal peak memory < 2048 KiB: %d KiB %s\n", peak, (peak < 2048 ? "met" : "MISSED")
    printf "against the floor making all its reads first at %d numbers: file %.3f, /dev/null %.3f\n", largest,
      phased["file", largest], phased["null", largest]
    missed = rf > 1.15 || rn > 1.5 || peak >= 2048
    exit (check && missed) ? 1 : 0
  }' "$work/figures" || { [ "$status" -ne 0 ] || status=1; }

[ "$keep" -eq 1 ] || rm -rf "$work"
exit "$status"
