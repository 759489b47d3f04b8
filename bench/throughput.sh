#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures fpshow on a file of numbers against the I/O floor that its own
# buffering imposes, and its peak memory.
#
#   bench/throughput.sh [--bin PATH] [--count N] [--repeat R] [--seed S]
#                       [--work DIR] [--check]
#     --bin PATH   program to measure (default build/fpshow)
#     --count N    numbers in the largest input (default 1000000)
#     --repeat R   runs per measurement; the fastest counts (default 5)
#     --seed S     seed of the generated numbers (default 1)
#     --work DIR   where the inputs and outputs go (default: a temporary
#                  directory, removed at the end)
#     --check      exit 1 when a goal is missed: ratio above 1.25 at the
#                  largest count, or peak resident memory of 2 MiB or more
#
# The input holds numbers in the forms users feed in: plain decimals,
# exponents with E, e and D, negatives, repeat counts (3*7.5), leading
# blanks and tabs, 17 to 25 digit numbers. Every one is analysable: no zero,
# magnitudes between 1e-300 and 1e38.
#
# The floor is the same input read and the same output bytes written in
# 128-byte requests, the program's buffer size for redirected streams:
#   dd if=input bs=128 of=/dev/null; dd if=fpshow-output bs=128 of=copy
# Both are timed in the same way as the program (wall clock, best of R).
# Cost per number is the program's time divided by the count, shown for
# 10^4, 10^5 and the full count so that it can be seen to stay flat.
#
# Exit status: 0; 1 with --check when a goal is missed; 2 when the program
# does not work through its whole input (then the figures mean nothing).
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/fpshow
count=1000000
repeat=5
seed=1
work=""
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --check) check=1; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "throughput: unknown option $1" >&2; exit 3 ;;
  esac
done
[ -x "$bin" ] || { echo "throughput: no program at $bin (cmake --preset default && cmake --build --preset default)" >&2; exit 3; }
[ -x /usr/bin/time ] || { echo "throughput: /usr/bin/time missing (tools/install-deps)" >&2; exit 3; }
bin=$(realpath "$bin")

keep=1
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-throughput.XXXXXX")
  keep=0
fi
mkdir -p "$work"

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
for n in 10000 100000; do
  [ "$n" -lt "$count" ] && sizes+=("$n")
done
sizes+=("$count")
for n in "${sizes[@]}"; do
  [ "$n" -eq "$count" ] || head -n "$n" "$work/input-$count" >"$work/input-$n"
done

# Microseconds of wall clock for the fastest of $repeat runs of "$@".
best_of() {
  local best="" start end took i
  for ((i = 0; i < repeat; i++)); do
    start=${EPOCHREALTIME/[.,]/}
    "$@"
    end=${EPOCHREALTIME/[.,]/}
    took=$((end - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}
# shellcheck disable=SC2317  # both run through best_of
run_program() { "$bin" <"$1" >"$2" || true; }
# shellcheck disable=SC2317
run_floor() {
  dd if="$1" bs=128 of=/dev/null status=none
  dd if="$2" bs=128 of="$2.copy" status=none
}

status=0
echo "fpshow throughput: $bin, best of $repeat runs, seed $seed"
printf '%10s %12s %12s %8s %12s %14s\n' numbers "fpshow s" "floor s" ratio "ns/number" "output bytes"
for n in "${sizes[@]}"; do
  in=$work/input-$n
  out=$work/output-$n
  t_prog=$(best_of run_program "$in" "$out")
  t_floor=$(best_of run_floor "$in" "$out")
  bytes=$(wc -c <"$out")
  awk -v n="$n" -v p="$t_prog" -v f="$t_floor" -v b="$bytes" 'BEGIN {
    printf "%10d %12.4f %12.4f %8.3f %12.1f %14d\n", n, p / 1e6, f / 1e6, (f > 0 ? p / f : 0), p * 1000 / n, b }'
  echo "$n $t_prog $t_floor" >>"$work/figures"
  # One prompt per number and one for the read that meets the end of input.
  prompts=$(grep -o 'ENTER Y: ' "$out" | wc -l || true)
  if [ "$prompts" -ne $((n + 1)) ] || ! tail -n 1 "$out" | grep -q 'IO-09'; then
    echo "throughput: the program stopped after $((prompts > 0 ? prompts - 1 : 0)) of $n numbers; last line: $(tail -n 1 "$out" | cut -c1-120 | cat -v)" >&2
    status=2
  fi
done

/usr/bin/time -f %M -o "$work/peak" "$bin" <"$work/input-$count" >"$work/output-$count" || true
peak=$(tail -n 1 "$work/peak")
echo "peak resident memory ($count numbers): $peak KiB"
awk -v peak="$peak" -v check="$check" '
  { n[NR] = $1; p[NR] = $2; f[NR] = $3 }
  END {
    ratio = (f[NR] > 0) ? p[NR] / f[NR] : 0
    printf "cost per number, largest / smallest count: %.3f\n", (p[1] > 0) ? (p[NR] / n[NR]) / (p[1] / n[1]) : 0
    printf "goal ratio <= 1.25 at %d numbers: %.3f %s\n", n[NR], ratio, (ratio <= 1.25 ? "met" : "MISSED")
    printf "goal peak memory < 2048 KiB: %d KiB %s\n", peak, (peak < 2048 ? "met" : "MISSED")
    exit (check && (ratio > 1.25 || peak >= 2048)) ? 1 : 0
  }' "$work/figures" || { [ "$status" -ne 0 ] || status=1; }

[ "$keep" -eq 1 ] || rm -rf "$work"
exit "$status"
