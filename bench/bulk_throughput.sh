#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The runs other than the dialogue on a large input, side by side in one
# sitting: fpshow in each line format and in -d and -x (records), the numpy
# pipeline a user would write for the IEEE words (bench/reference/
# numpy_words.py), and the system-call floor (bench/floor/io_floor.cpp) reading
# the same input and writing as many bytes as each mode in the same request
# size, nothing computed.
#
#   bench/bulk_throughput.sh [--build DIR | --bin PATH] [--count N]
#                            [--repeat R] [--seed S] [--cpu N|none]
#                            [--request SIZE] [--work DIR] [--check]
#     --build DIR     measure DIR/fpshow (default build: the plain release build)
#     --bin PATH      program to measure
#     --count N       numbers (and words for -d) in the input (default 1000000)
#     --repeat R      rounds; medians count (default 11)
#     --seed S        seed of the generated input (default 1)
#     --cpu N         every program pinned to CPU N (default 12; none: unpinned)
#     --request SIZE  the floor's request size (default 131072, fpshow's)
#     --work DIR      where inputs and outputs go (default: a temporary
#                     directory, removed at the end)
#     --check         exit 1 when a goal is missed: tsv and json at most 0.5
#                     of numpy's time to /dev/null and to a file, -x under
#                     500 ns and -d under 300 ns a value to /dev/null (to a
#                     file shown, not judged), at most one write
#                     request per 32 KiB of tsv output to a file and to a
#                     pipe, peak resident memory under 4 MiB
#
# The numbers mix the forms of a file of measurements: random doubles with 17
# significant digits, 17-digit exponent forms, integers and 3-decimal values,
# a quarter each, signs mixed, every one analysable. The words for -d are
# random IEEE single words (every class).
#
# Each round runs every program once on each target (/dev/null, then a new
# file after sync), in one order in even rounds and the reverse order in odd
# ones, so that a drift of the machine's speed falls on all sides alike. The
# figures are medians of the wall-clock times and of the per-round ratios.
# Requests are counted by strace -c on a run of their own, untimed; peak
# resident memory by /usr/bin/time on another.
#
# Exit status: 0; 1 with --check when a goal is missed; 2 when a mode does
# not work through its whole input; 3 on bad usage or a missing tool.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/fpshow
count=1000000
repeat=11
seed=1
cpu=12
request=131072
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
    --request) request=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --check) check=1; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "bulk_throughput: unknown option $1" >&2; exit 3 ;;
  esac
done
[ -x "$bin" ] || { echo "bulk_throughput: no program at $bin (cmake --preset default && cmake --build --preset default)" >&2; exit 3; }
for tool in /usr/bin/time strace; do
  command -v "$tool" >/dev/null || { echo "bulk_throughput: $tool missing (tools/install-deps)" >&2; exit 3; }
done
bin=$(realpath "$bin")
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3)

pin=()
if [ "$cpu" != none ]; then
  command -v taskset >/dev/null || { echo "bulk_throughput: --cpu needs taskset (util-linux)" >&2; exit 3; }
  pin=(taskset -c "$cpu")
fi

keep=1
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-bulk.XXXXXX")
  keep=0
fi
mkdir -p "$work"
floor=$work/io_floor
"${CXX:-c++}" -std=c++20 -O2 -o "$floor" bench/floor/io_floor.cpp ||
  { echo "bulk_throughput: cannot compile bench/floor/io_floor.cpp" >&2; exit 3; }

"$python" - "$count" "$seed" "$work/numbers" "$work/words" <<'PY'
import random, struct, sys
count, seed = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)
def magnitude():
    return 10.0 ** rng.uniform(-30.0, 30.0)
with open(sys.argv[3], "w") as numbers:
    for i in range(count):
        form = i % 4
        if form == 0:
            text = "%.17g" % magnitude()
        elif form == 1:
            text = "%.16E" % magnitude()
        elif form == 2:
            text = "%d" % rng.randint(1, 10**9)
        else:
            text = "%.3f" % rng.uniform(0.001, 1e5)
        numbers.write(("-" if rng.random() < 0.3 else "") + text + "\n")
with open(sys.argv[4], "w") as words:
    for _ in range(count):
        words.write("%08X\n" % rng.getrandbits(32))
PY

have_numpy=1
if ! "$python" -c 'import numpy' 2>/dev/null; then
  have_numpy=0
  echo "bulk_throughput: numpy is not installed (tools/install-deps): the numpy side is skipped"
fi

# The modes: name, input, arguments.
names=(tsv json "records -x" "records -d")
inputs=("$work/numbers" "$work/numbers" "$work/numbers" "$work/words")
arguments=("--format=tsv" "--format=json" "-x" "-d")
modes=${#names[@]}

# Microseconds of wall clock for one run of "$@".
took() {
  local start end
  start=${EPOCHREALTIME/[.,]/}
  "$@"
  end=${EPOCHREALTIME/[.,]/}
  echo $((end - start))
}
# shellcheck disable=SC2317  # all run through took
run_mode() { "${pin[@]}" "$bin" ${arguments[$1]} <"${inputs[$1]}" >"$2" 2>/dev/null || true; }
# shellcheck disable=SC2317
run_floor() { "${pin[@]}" "$floor" -b "$request" - - "${bytes[$1]}" <"${inputs[$1]}" >"$2"; }
# shellcheck disable=SC2317
run_numpy() { "${pin[@]}" "$python" bench/reference/numpy_words.py <"$work/numbers" >"$2"; }
fresh_sink() {
  [ "$1" = /dev/null ] || rm -f "$1"
  sync
}

status=0
bytes=()
for ((m = 0; m < modes; m++)); do
  run_mode "$m" "$work/out-$m"
  bytes[m]=$(wc -c <"$work/out-$m")
  lines=$(wc -l <"$work/out-$m")
  if [ "$lines" -lt "$count" ]; then
    echo "bulk_throughput: ${names[m]} wrote $lines lines for $count values" >&2
    status=2
  fi
done
if [ "$have_numpy" -eq 1 ]; then
  run_numpy 0 "$work/out-numpy"
  numpy_lines=$(wc -l <"$work/out-numpy")
  [ "$numpy_lines" -eq "$count" ] || { echo "bulk_throughput: numpy wrote $numpy_lines lines" >&2; status=2; }
fi

# The programs of a round: mode runs, floor runs, numpy.
programs=()
for ((m = 0; m < modes; m++)); do programs+=("mode $m" "floor $m"); done
[ "$have_numpy" -eq 0 ] || programs+=("numpy 0")

echo "fpshow bulk throughput: $bin, $count values, medians of $repeat rounds, seed $seed," \
  "${pin[*]:-no CPU pinning}, floor requests of $request bytes"
for target in null file; do
  if [ "$target" = file ]; then sink=$work/sink; else sink=/dev/null; fi
  : >"$work/times-$target"
  for ((r = 0; r < repeat; r++)); do
    order=("${programs[@]}")
    if ((r % 2 == 1)); then
      order=()
      for ((k = ${#programs[@]} - 1; k >= 0; k--)); do order+=("${programs[k]}"); done
    fi
    line="$r"
    for program in "${order[@]}"; do
      read -r kind index <<<"$program"
      fresh_sink "$sink"
      t=$(took "run_$kind" "$index" "$sink")
      line+=" $kind-$index=$t"
    done
    echo "$line" >>"$work/times-$target"
  done
  rm -f "$work/sink"
done

# Requests: a file and a pipe as standard output, untimed.
requests() { # MODE TARGET -> "writes reads"
  local m=$1 trace=$work/strace
  if [ "$2" = pipe ]; then
    strace -c -o "$trace" -e trace=read,write "$bin" ${arguments[$m]} <"${inputs[$m]}" 2>/dev/null | cat >/dev/null || true
  else
    strace -c -o "$trace" -e trace=read,write "$bin" ${arguments[$m]} <"${inputs[$m]}" >"$work/sink" 2>/dev/null || true
  fi
  awk '$NF == "write" { w = $4 } $NF == "read" { r = $4 } END { print w + 0, r + 0 }' "$trace"
}

printf '\n%-11s %-5s %9s %9s %8s %9s %9s %12s %12s %9s %9s %9s\n' mode to "fpshow s" "floor s" "x floor" "numpy s" "x numpy" \
  "ns/value" "out bytes" "writes" "reads" "peak KiB"
missed=0
for ((m = 0; m < modes; m++)); do
  read -r writes reads < <(requests "$m" file)
  read -r pipe_writes _ < <(requests "$m" pipe)
  /usr/bin/time -f %M -o "$work/peak" "$bin" ${arguments[$m]} <"${inputs[$m]}" >/dev/null 2>&1 || true
  peak=$(tail -n 1 "$work/peak")
  for target in null file; do
    read -r t_mode t_floor r_floor t_numpy r_numpy < <(awk -v m="$m" '
      function value(key,   i, kv) { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) return kv[2] } return 0 }
      function median(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
      { n++; mode[n] = value("mode-" m); floor[n] = value("floor-" m); numpy[n] = value("numpy-0")
        rf[n] = mode[n] / floor[n]; rn[n] = numpy[n] > 0 ? mode[n] / numpy[n] : 0 }
      END { print median(mode, n), median(floor, n), median(rf, n), median(numpy, n), median(rn, n) }' "$work/times-$target")
    ns=$(awk -v t="$t_mode" -v n="$count" 'BEGIN { printf "%.1f", t * 1000 / n }')
    shown_numpy="-"
    shown_ratio="-"
    if [ "$have_numpy" -eq 1 ] && [ "$m" -le 1 ]; then
      shown_numpy=$(awk -v t="$t_numpy" 'BEGIN { printf "%.4f", t / 1e6 }')
      shown_ratio=$(awk -v r="$r_numpy" 'BEGIN { printf "%.3f", r }')
      awk -v r="$r_numpy" 'BEGIN { exit !(r > 0.5) }' && missed=1
    fi
    # The records' goals are the program's own time a value, to /dev/null;
    # to a file the kernel's part of writing their bytes comes on top, as
    # the floor's time there shows.
    if [ "$target" = null ]; then
      [ "$m" -eq 2 ] && awk -v ns="$ns" 'BEGIN { exit !(ns >= 500) }' && missed=1
      [ "$m" -eq 3 ] && awk -v ns="$ns" 'BEGIN { exit !(ns >= 300) }' && missed=1
    fi
    if [ "$target" = file ]; then shown_writes="$writes"; else shown_writes="|$pipe_writes"; fi
    printf '%-11s %-5s %9.4f %9.4f %8.3f %9s %9s %12s %12d %9s %9s %9d\n' "${names[m]}" "$target" \
      "$(awk -v t="$t_mode" 'BEGIN { print t / 1e6 }')" "$(awk -v t="$t_floor" 'BEGIN { print t / 1e6 }')" \
      "$r_floor" "$shown_numpy" "$shown_ratio" "$ns" "${bytes[m]}" "$shown_writes" "$reads" "$peak"
  done
  [ "$peak" -lt 4096 ] || missed=1
  if [ "$m" -eq 0 ]; then
    limit=$(((bytes[m] + 32767) / 32768))
    echo "tsv write requests: $writes to a file, $pipe_writes to a pipe; at most one per 32 KiB: $limit"
    { [ "$writes" -le "$limit" ] && [ "$pipe_writes" -le "$limit" ]; } || missed=1
  fi
done
echo "(writes: to a file; |N: to a pipe. x floor, x numpy: medians of the per-round ratios.)"
if [ "$missed" -eq 0 ]; then echo "goals: met"; else echo "goals: MISSED"; fi
[ "$keep" -eq 1 ] || rm -rf "$work"
if [ "$status" -ne 0 ]; then exit "$status"; fi
if [ "$check" -eq 1 ] && [ "$missed" -eq 1 ]; then exit 1; fi
exit 0
