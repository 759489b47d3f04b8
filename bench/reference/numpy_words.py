#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The IEEE single word of every number on standard input, one line of 8
upper-case hexadecimal digits each, written with one request: the fastest
pipeline a user would write with numpy, the reference that the line formats
are measured against (bench/bulk_throughput.sh). It computes the IEEE word
alone: no exponent, no fraction digits, no PIC word.

Exit status 0; 3 when numpy is absent (with a message)."""
import binascii
import os
import sys

try:
    import numpy as np
except ImportError:
    sys.stderr.write("numpy_words: numpy is not installed (tools/install-deps)\n")
    sys.exit(3)


def main():
    data = sys.stdin.buffer.read()
    values = np.fromstring(data, dtype=np.float64, sep="\n")
    # Big-endian words, so that the hexadecimal reads as the word.
    words = values.astype(np.float32).view(np.uint32).astype(">u4")
    digits = np.frombuffer(binascii.hexlify(words.tobytes()).upper(), dtype=np.uint8)
    lines = np.empty((len(words), 9), dtype=np.uint8)
    lines[:, :8] = digits.reshape(-1, 8)
    lines[:, 8] = ord("\n")
    out = memoryview(lines.tobytes())
    while out:
        out = out[os.write(1, out):]


if __name__ == "__main__":
    main()
