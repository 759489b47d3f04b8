#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""--decode and --explain through --format=json, read back with the json
module and checked field by field against Python's own reading of the same
bits: struct for the layouts and bytes, fractions for every exact value,
and an exact rounding to single written here. Seeded random words of every
class in the three layouts, and random short decimal numbers.

Usage: inspection_formats_test.py PATH_TO_FPSHOW
"""
import json
import math
import random
import struct
import subprocess
import sys
import unittest
from fractions import Fraction

PROGRAM = None
SEED = 20261220


def run_json(arguments, lines):
    data = "".join(line + "\n" for line in lines).encode()
    out = subprocess.run([PROGRAM, "--format=json"] + arguments, input=data,
                         capture_output=True, check=False).stdout
    return [json.loads(line) for line in out.decode().splitlines()]


def single_bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def single_value(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def double_bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def nearest_single(x):
    """The single nearest to the rational x, ties to even, as its word
    (positive x; infinity from 2^128 - 2^103 on)."""
    if x == 0:
        return 0
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    e = max(e, -126)
    quantum = Fraction(2) ** (e - 23)
    n, rest = divmod(x, quantum)
    n = int(n)
    if rest > quantum / 2 or (rest == quantum / 2 and n % 2 == 1):
        n += 1
    value = n * quantum
    if value >= Fraction(2) ** 128:
        return 0x7F800000
    return single_bits(float(value))


def signed_nearest_single(x):
    return nearest_single(abs(x)) | (0x80000000 if x < 0 else 0)


def pic_of(ieee):
    return (ieee & 0x7F800000) << 1 | (ieee >> 31) << 23 | (ieee & 0x7FFFFF)


def ieee_of(pic):
    return (pic >> 23 & 1) << 31 | (pic >> 24) << 23 | (pic & 0x7FFFFF)


def byte_list(data):
    return list(data)


def next_above(s):
    if s == 0x80000000:
        return 1
    return s - 1 if s >> 31 else s + 1


def next_below(s):
    if s == 0:
        return 0x80000001
    return s + 1 if s >> 31 else s - 1


def rounded_six(x):
    """x to six significant digits, ties to even, as "d.ddddde+XX"."""
    if x == 0:
        return 0
    sign = "-" if x < 0 else ""
    x = abs(x)
    k = 0
    while x >= Fraction(10) ** (k + 1):
        k += 1
    while x < Fraction(10) ** k:
        k -= 1
    scaled = x * Fraction(10) ** (5 - k)
    n, rest = divmod(scaled, 1)
    n = int(n)
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    if n == 10 ** 6:
        n, k = 10 ** 5, k + 1
    digits = str(n)
    return "%s%s.%se%s%02d" % (sign, digits[0], digits[1:], "-" if k < 0 else "+", abs(k))


def significant_digits(text):
    mantissa = text.lstrip("-").split("e")[0].replace(".", "").lstrip("0")
    return len(mantissa.rstrip("0")) or 1


class Inspection(unittest.TestCase):
    def check_explanation(self, line, Y):
        """The --explain fields of a line whose Y is the float Y."""
        where = line["input"]
        self.assertEqual(line["y_word"], "%016X" % double_bits(Y), where)
        self.assertEqual(line["y_bytes"], byte_list(struct.pack("<d", Y)), where)
        if Y != Y or abs(Y) >= 2.0 ** 128 - 2.0 ** 103:
            self.assertNotIn("single_exact", line, where)
            return
        self.assertEqual(Fraction(line["y_exact"]), Fraction(Y), where)
        s = nearest_single(abs(Fraction(Y))) | (0x80000000 if math.copysign(1, Y) < 0 else 0)
        s_value = Fraction(single_value(s))
        self.assertEqual(line["single_sign"], s >> 31, where)
        self.assertEqual(line["single_biased_exponent"], s >> 23 & 0xFF, where)
        self.assertEqual(line["single_exponent"], max(s >> 23 & 0xFF, 1) - 127, where)
        self.assertEqual(line["single_fraction"], format(s & 0x7FFFFF, "023b"), where)
        self.assertEqual(Fraction(line["single_exact"]), s_value, where)
        error = s_value - Fraction(Y)
        # The errors: exact decimals as strings, an exact zero the number 0.
        for name in ("single_error", "single_ulp_error"):
            self.assertIsInstance(line[name], int if error == 0 else str, (name, where))
        self.assertEqual(Fraction(line["single_error"]), error, where)
        unit = Fraction(2) ** (line["single_exponent"] - 23)
        self.assertEqual(Fraction(line["single_ulp_error"]), error / unit, where)
        if Y != 0:
            self.assertEqual(line["single_relative_error"], rounded_six(error / Fraction(Y)), where)
        else:
            self.assertNotIn("single_relative_error", line, where)
        self.assertEqual(line["single_below"], "%08X" % next_below(s), where)
        self.assertEqual(line["single_above"], "%08X" % next_above(s), where)
        self.assertEqual(line["ieee_bytes"], byte_list(struct.pack("<I", s)), where)
        self.assertEqual(line["pic_bytes"], byte_list(struct.pack(">I", pic_of(s))), where)
        # PIC arithmetic reads exponent byte 0 as zero: a subnormal single's PIC word.
        subnormal = (s >> 23 & 0xFF) == 0 and s & 0x7FFFFF != 0
        self.assertEqual(line["pic_reading"], "zero" if subnormal else "single", where)

    def test_decoded_words(self):
        rng = random.Random(SEED)
        words = []
        for _ in range(1500):
            choice = rng.random()
            if choice < 0.1:  # infinities and NaNs
                bits = rng.getrandbits(1) << 31 | 0x7F800000 | rng.choice([0, 1, 0x400000, rng.getrandbits(23)])
            elif choice < 0.2:  # subnormals and zeros
                bits = rng.getrandbits(1) << 31 | rng.choice([0, 1, rng.getrandbits(23)])
            else:
                bits = rng.getrandbits(32)
            words.append(("ieee", bits))
        words += [("pic", rng.getrandbits(32)) for _ in range(500)]
        # PIC words of exponent byte 0 and 255, which PIC arithmetic reads its own way.
        words += [("pic", rng.choice([0, 0xFF]) << 24 | rng.getrandbits(24)) for _ in range(40)]
        words += [("double", rng.getrandbits(64)) for _ in range(500)]
        for layout in ("ieee", "pic"):
            chosen = [(kind, bits) for kind, bits in words if kind != ("pic" if layout == "ieee" else "ieee")]
            texts = [("%016X" if kind == "double" else "0x%08x") % bits for kind, bits in chosen]
            lines = run_json(["--decode=" + layout, "--explain"], texts)
            self.assertEqual(len(lines), len(chosen))
            for line, (kind, bits) in zip(lines, chosen):
                self.check_word(line, kind, bits)

    def check_pic_special(self, line, bits):
        """A PIC word as PIC arithmetic reads it: exponent byte 0 a zero of
        its sign whatever the fraction, 255 the finite +-1.f 2^128."""
        where = line["input"]
        sign, field, fraction = bits >> 23 & 1, bits >> 24, bits & 0x7FFFFF
        self.assertEqual(line["sign"], sign, where)
        self.assertEqual(line["biased_exponent"], field, where)
        self.assertEqual(line["fraction"], format(fraction, "023b"), where)
        self.assertNotIn("payload", line, where)
        self.assertNotIn("ieee", line, where)
        if field == 0:
            self.assertEqual(line["class"], "zero", where)
            self.assertEqual(line["exact"], "-0" if sign else "0", where)
            self.assertEqual(line["as_single"], "%08X" % (sign << 31), where)
            self.assertEqual(line["as_pic"], "%08X" % (sign << 23), where)
            self.check_explanation(line, -0.0 if sign else 0.0)
        else:
            self.assertEqual(line["class"], "normal", where)
            self.assertEqual(line["exponent"], 128, where)
            magnitude = (1 + Fraction(fraction, 2 ** 23)) * 2 ** 128
            self.assertEqual(Fraction(line["exact"]), -magnitude if sign else magnitude, where)
            self.assertNotIn("as_single", line, where)

    def check_word(self, line, kind, bits):
        where = line["input"]
        self.assertEqual(line["type"], "value", where)
        self.assertEqual(line["layout"], kind, where)
        if kind == "double":
            sign, field, fraction = bits >> 63, bits >> 52 & 0x7FF, bits & (2 ** 52 - 1)
            top, Y = 0x7FF, struct.unpack("<d", struct.pack("<Q", bits))[0]
            quiet_bit, bias, fraction_bits = 2 ** 51, 1023, 52
        elif kind == "pic" and (bits >> 24) in (0, 0xFF):
            self.check_pic_special(line, bits)
            return
        else:
            ieee = ieee_of(bits) if kind == "pic" else bits
            sign, field, fraction = ieee >> 31, ieee >> 23 & 0xFF, ieee & 0x7FFFFF
            top, Y = 0xFF, single_value(ieee)
            quiet_bit, bias, fraction_bits = 2 ** 22, 127, 23
            self.assertEqual(line["as_single"], "%08X" % ieee, where)
            self.assertEqual(line["as_pic"], "%08X" % pic_of(ieee), where)
            reading = "beyond_singles" if field == 0xFF else "zero" if field == 0 and fraction else "single"
            self.assertEqual(line["pic_reading"], reading, where)
        if field == top:
            expected = "infinity" if fraction == 0 else "qnan" if fraction & quiet_bit else "snan"
        elif field == 0:
            expected = "zero" if fraction == 0 else "subnormal"
        else:
            expected = "normal"
        self.assertEqual(line["class"], expected, where)
        self.assertEqual(line["sign"], sign, where)
        self.assertEqual(line["biased_exponent"], field, where)
        self.assertEqual(line["fraction"], format(fraction, "0%db" % fraction_bits), where)
        if expected in ("qnan", "snan"):
            self.assertEqual(line["payload"], "%0*X" % ((fraction_bits + 2) // 4, fraction & ~quiet_bit), where)
            for absent in ("exponent", "shortest", "exact", "y_exact"):
                self.assertNotIn(absent, line, where)
            return
        if expected == "infinity":
            return
        self.assertEqual(line["exponent"], max(field, 1) - bias, where)
        exact = Fraction(line["exact"])
        self.assertEqual(exact, Fraction(Y), where)
        self.assertEqual(line["exact"].startswith("-"), sign == 1, where)
        # The shortest decimal rounds back to the value, and no decimal with
        # one digit fewer next to it does (an integer in fixed notation is
        # written whole: it is shorter so than in scientific).
        shortest = line["shortest"]
        if kind != "double":
            negative = 0x80000000 if shortest.startswith("-") else 0
            self.assertEqual(nearest_single(abs(Fraction(shortest))) | negative, single_bits(Y), where)
            digits = significant_digits(shortest)
            if Y != 0 and digits > 1 and ("e" in shortest or "." in shortest):
                value = abs(Fraction(Y))
                k = 0
                while value >= Fraction(10) ** (k + 1):
                    k += 1
                while value < Fraction(10) ** k:
                    k -= 1
                step = Fraction(10) ** (k - digits + 2)
                low = (value // step) * step
                for candidate in (low, low + step):
                    self.assertNotEqual(nearest_single(candidate), single_bits(abs(Y)), where)
        else:
            self.assertEqual(float(shortest), Y, where)
        analysable = Y != 0 and abs(Y) < 2.0 ** 128 - 2.0 ** 103 and abs(Y) >= 2.0 ** -1023
        self.assertEqual("ieee" in line, analysable, where)
        if analysable:
            self.assertEqual(line["ieee"], "%08X" % signed_nearest_single(Fraction(Y)), where)
            # The records' fields: E is floor(log2 |Y|), or one above it just
            # below a power of two, and the digits are |Y| / 2^E cut after 32.
            magnitude = abs(Fraction(Y))
            b = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
            if Fraction(2) ** b > magnitude:
                b -= 1
            self.assertIn(line["e"], (b, b + 1), where)
            scaled = int(magnitude * Fraction(2) ** (31 - line["e"]))
            self.assertEqual(line["digits"], format(scaled, "032b"), where)
        # A word the dialogue cannot analyse has no E, so nothing about it.
        self.assertEqual("exponent_above" in line, analysable, where)
        self.check_explanation(line, Y)

    def test_explained_numbers(self):
        rng = random.Random(SEED + 1)
        texts = []
        for _ in range(1500):
            digits = str(rng.randint(1, 10 ** rng.randint(1, 15)))
            texts.append("%s%s.%se%d" % (rng.choice(["", "-"]), digits[0], digits[1:], rng.randint(-40, 38)))
        texts += ["0.00036393293703440577", "1.0000000596046447762", "7.999999999999999"]
        lines = run_json(["-x"], texts)
        self.assertEqual(len(lines), len(texts))
        for line, text in zip(lines, texts):
            if line["type"] == "error":
                self.assertGreaterEqual(abs(float(text)), 2.0 ** 128 - 2.0 ** 103, text)
                continue
            # Y as the program's conversion gives it (tested on its own
            # elsewhere): not always the nearest double to such a text.
            Y = struct.unpack("<d", struct.pack("<Q", int(line["y_word"], 16)))[0]
            self.assertLess(abs(Fraction(Y) - Fraction(text)), abs(Fraction(text)) * Fraction(2) ** -50, text)
            self.check_explanation(line, Y)
            self.assertEqual(line["nearest_single"], "%08X" % signed_nearest_single(Fraction(text)), text)
            # E one above floor(log2 |Y|) exactly where the flag says so.
            binary_exponent = Fraction(abs(Y)).numerator.bit_length() - Fraction(abs(Y)).denominator.bit_length()
            if Fraction(2) ** binary_exponent > abs(Fraction(Y)):
                binary_exponent -= 1
            self.assertEqual(line["exponent_above"], int(line["e"] == binary_exponent + 1), text)
        by_text = dict(zip(texts, lines))
        self.assertEqual(by_text["0.00036393293703440577"]["nearest_single"], "39BECE41")
        self.assertEqual(by_text["0.00036393293703440577"]["ieee"], "39BECE40")
        self.assertEqual(by_text["7.999999999999999"]["exponent_above"], 1)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
