#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The half word of --layout=half against numpy's float16 for the same
doubles: a seeded set spread over the whole half range, the midpoints
between neighbouring halves and a unit of Y's last place either side, the
subnormal and overflow boundaries, and values next to every power of two.
The doubles go in as words (-d), so that Y is exactly the double numpy
rounds. Exits 77 (skipped) where numpy is absent.

Usage: half_numpy_test.py PATH_TO_FPSHOW
"""
import json
import random
import struct
import subprocess
import sys

try:
    import numpy
except ImportError:
    print("SKIP: numpy is not installed (tools/install-deps installs python3-numpy)")
    sys.exit(77)


def double_of(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def bits_of(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def neighbours(x):
    bits = bits_of(x)
    return [double_of(bits - 1), x, double_of(bits + 1)]


def half_value(word):
    return float(numpy.array([word], dtype=numpy.uint16).view(numpy.float16)[0])


def inputs(rng):
    values = []
    # Every finite half and the midpoints between neighbours, each with a
    # unit of the double's last place on either side.
    for word in range(0x0001, 0x7C00):
        low = half_value(word - 1) if word > 1 else 0.0
        here = half_value(word)
        values += neighbours(here)
        values += neighbours((low + here) / 2) if low != 0.0 else []
    # Past the largest half, where the rounding overflows; the smallest
    # subnormal's half and below it.
    largest = half_value(0x7BFF)
    values += neighbours(largest + 2.0 ** 4) + neighbours(65520.0) + neighbours(2.0 ** 16)
    values += neighbours(2.0 ** -25) + neighbours(2.0 ** -26) + [2.0 ** -30, 1e-10]
    # Next to every power of two the half range and some beyond it hold.
    for n in range(-40, 20):
        values += neighbours(2.0 ** n)
    # Seeded doubles over the range, log-uniform.
    for _ in range(20000):
        values.append(2.0 ** rng.uniform(-30, 17))
    signed = []
    for v in values:
        if v > 0.0:
            signed.append(v if rng.random() < 0.5 else -v)
    return signed


def main():
    program = sys.argv[1]
    values = inputs(random.Random(20270103))
    text = "".join("%016X\n" % bits_of(v) for v in values).encode()
    run = subprocess.run([program, "-d", "--layout=half", "--format=json"], input=text,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    lines = run.stdout.decode().splitlines()
    if run.returncode != 0 or len(lines) != len(values):
        print(f"FAIL: status {run.returncode}, {len(lines)} lines for {len(values)} values")
        return 1
    failures = 0
    for value, line in zip(values, lines):
        got = json.loads(line).get("half")
        with numpy.errstate(over="ignore"):  # beyond the largest half: infinity
            half = numpy.array([value]).astype(numpy.float16)
        want = "%04X" % int(half.view(numpy.uint16)[0])
        if got != want:
            failures += 1
            if failures <= 10:
                print(f"FAIL: {value!r}: fpshow {got}, numpy {want}")
    print(f"{len(values)} values, {failures} differ from numpy's float16")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
