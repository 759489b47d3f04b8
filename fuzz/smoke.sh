#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Short fuzzing runs for CI: fuzz/smoke.sh TARGET SECONDS [TARGET SECONDS ...]
# Builds the fuzz preset once, then runs each target for its seconds on a
# temporary copy of its seed corpus, its inputs allowed to grow to 16 KiB
# (an operand far past the size of the area a line is composed in). Fails
# on the first crash, leak or sanitizer report; the input that caused it is
# kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ] || [ $(($# % 2)) -ne 0 ]; then
  echo "usage: $0 TARGET SECONDS [TARGET SECONDS ...]" >&2
  exit 2
fi

targets=()
args=("$@")
for ((i = 0; i < $#; i += 2)); do
  target=${args[i]}
  seconds=${args[i + 1]}
  if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: seconds must be a positive integer: '$seconds'" >&2
    exit 2
  fi
  if ! compgen -G "fuzz/*/$target.cpp" >/dev/null; then
    echo "$0: no fuzz target fuzz/<layer>/$target.cpp" >&2
    exit 2
  fi
  targets+=("$target")
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${targets[@]}"

artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((i = 0; i < $#; i += 2)); do
  target=${args[i]}
  seconds=${args[i + 1]}
  corpus="$work/$target"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$target" ]; then cp -R "fuzz/corpus/$target/." "$corpus/"; fi
  echo "== $target for ${seconds}s"
  status=0
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$corpus" >"$work/$target.log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/$target.log" >&2
    echo "$0: $target failed (status $status); reproducer in $artifacts/" >&2
    exit 1
  fi
done
echo "fuzz smoke: all targets ran clean"
