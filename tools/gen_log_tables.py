#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Generates src/numeric/log_tables.cpp, the tables of the logarithm step.

Run from the repository root:  python3 tools/gen_log_tables.py > src/numeric/log_tables.cpp

The logarithm step computes lambda = ln2_64 * log2(x) for x = m * 2^e,
1 <= m < 2, by two reductions and a short series:

  level 1: i = the top 8 fraction bits of m, c1 = R1[i] / 2^10 ~ 1/m,
           1 + z1 = m * c1 with -2^-8 <= z1 < 2^-8;
  level 2: j = floor((z1 + 2^-8) * 2^15), c2 = R2[j] / 2^16 ~ 1/(1 + z1),
           1 + z = (1 + z1) * c2 with |z| <= 2^-15.

For i >= 106 (m above sqrt 2, roughly) the step counts m/2 in the binade
above, e + 1, so that the table value stays in [-1/2, 1/2] and values just
below 1 do not cancel against a large table entry. Rows i = 0 and i = 255
(c1 = 1 and c1 = 1/2) and j = 127, 128 (c2 = 1) have table value exactly 0:
there 1 + z is x itself and the series alone gives the result with relative
precision.

Table values are in lambda units, K * -ln(c), K = ln2_64 / ln 2, rounded to
nearest at 2^-244 and stored as 256-bit two's complement, four 64-bit limbs,
least significant first; the 128-bit evaluation uses the upper two limbs,
which are the value truncated to 2^-116. The series coefficients K / (k + 1)
are stored the same way.

The quotient tables serve a shortcut to q = lambda / ln2_64 by one larger
reduction in log2 units: i = the top 10 fraction bits of m, c = C[i] / 2^20
~ 1/m, 1 + z = m * c with |z| <= 2^-11 (rows from QUOTIENT_SHIFT_INDEX
count m/2 in the binade above, as level 1 does), and the table value
-log2(c) or -log2(2 c) rounded to nearest at 2^-116 as 128-bit two's
complement (low limb first). Then log2 x = e' + T + log2(1 + z) with

  log2(1 + z) = A1 2^-44 z + S(z),
  S(z) = d1 z + sum_{k=2..5} (-1)^(k+1) z^k / (k ln 2),

A1 = round(2^44 / ln 2), so that A1 Z for z = Z 2^-72 is in the sum's units
2^-116, and d1 = 1/ln 2 - A1 2^-44 what that rounding leaves out. S is
evaluated in doubles on y = z 2^72 with its result in units 2^-84, so the
doubles stored are s_k = coefficient_k 2^(84 - 72 k), each the nearest
double to the exact value. The terms from z^6 on are below the shortcut's
error bound.

Python's decimal module (correctly rounded ln) at 130 digits (431 bits) is
the arithmetic; rounding 2^244 * value to an integer needs only ~260 bits.
"""
from decimal import Decimal, getcontext, ROUND_HALF_EVEN
from fractions import Fraction
import sys

getcontext().prec = 130

LN2_64 = 0xB17217F7D1CF79AC
FRACTION_BITS = 244
LIMBS = 4
SERIES_TERMS = 17          # K / (k + 1), k = 0..16
SHIFT_INDEX = 106          # from here level 1 counts m / 2 in the binade above

LN2 = Decimal(2).ln()
K = Decimal(LN2_64) / Decimal(2) ** 64 / LN2


def level1_reciprocal(i):
    if i == 0:
        return 1024
    if i == 255:
        return 512
    return round(Fraction(1024) / (1 + Fraction(2 * i + 1, 512)))


def level2_reciprocal(j):
    if j in (127, 128):
        return 65536
    return round(Fraction(65536) / (1 + Fraction(2 * (j - 128) + 1, 2 ** 16)))


def fixed(value):
    """value * 2^244 rounded to nearest, as 256-bit two's complement limbs."""
    scaled = (value * (Decimal(2) ** FRACTION_BITS)).to_integral_value(rounding=ROUND_HALF_EVEN)
    n = int(scaled) % (1 << (64 * LIMBS))
    return [(n >> (64 * k)) & 0xFFFFFFFFFFFFFFFF for k in range(LIMBS)]


def lambda_of_reciprocal(numerator, denominator_bits):
    """K * -ln(numerator / 2^bits), 0 exactly for a reciprocal of 1."""
    if numerator == 1 << denominator_bits:
        return Decimal(0)
    return -K * (Decimal(numerator) / Decimal(2) ** denominator_bits).ln()


def check_ranges(r1, r2):
    """The reductions keep -2^-8 <= z1 < 2^-8 and |z| <= 2^-15 on every interval."""
    worst = Fraction(0)
    for i in range(256):
        c1 = Fraction(r1[i], 1024)
        lo, hi = 1 + Fraction(i, 256), 1 + Fraction(i + 1, 256)
        z1_lo, z1_hi = lo * c1 - 1, hi * c1 - 1    # z1 < z1_hi
        assert -Fraction(1, 256) <= z1_lo and z1_hi <= Fraction(1, 256), i
    for j in range(256):
        c2 = Fraction(r2[j], 65536)
        lo = Fraction(j, 2 ** 15) - Fraction(1, 256)
        hi = lo + Fraction(1, 2 ** 15)
        for z in ((1 + lo) * c2 - 1, (1 + hi) * c2 - 1):
            worst = max(worst, abs(z))
    assert worst <= Fraction(1, 2 ** 15), float(worst)
    return worst


QUOTIENT_BITS = 116
QUOTIENT_INDEX_BITS = 10
QUOTIENT_ROWS = 1 << QUOTIENT_INDEX_BITS
QUOTIENT_RECIPROCAL_BITS = 20
QUOTIENT_SHIFT_INDEX = 424  # 1 + 424/1024 = 1.4140625, just below sqrt 2
QUOTIENT_SERIES_BITS = 84   # S(z) in units 2^-84
QUOTIENT_A1_BITS = 44       # A1 2^-44 ~ 1 / ln 2


def rounded(value, bits):
    return int((value * (Decimal(2) ** bits)).to_integral_value(rounding=ROUND_HALF_EVEN))


def fixed128(value):
    n = rounded(value, QUOTIENT_BITS) % (1 << 128)
    return [n & 0xFFFFFFFFFFFFFFFF, n >> 64]


def quotient_reciprocal(i):
    middle = 1 + Fraction(2 * i + 1, 2 * QUOTIENT_ROWS)
    return round(Fraction(1 << QUOTIENT_RECIPROCAL_BITS) / middle)


def quotient_worst_z(c):
    worst = Fraction(0)
    for i in range(QUOTIENT_ROWS):
        ci = Fraction(c[i], 1 << QUOTIENT_RECIPROCAL_BITS)
        for m in (1 + Fraction(i, QUOTIENT_ROWS), 1 + Fraction(i + 1, QUOTIENT_ROWS)):
            worst = max(worst, abs(m * ci - 1))
    assert worst <= Fraction(1, 2 ** 11), float(worst)
    return worst


def quotient_constants():
    a1 = rounded(1 / LN2, QUOTIENT_A1_BITS)
    coefficients = [1 / LN2 - Decimal(a1) / Decimal(2) ** QUOTIENT_A1_BITS]
    coefficients += [Decimal((-1) ** (k + 1)) / (k * LN2) for k in range(2, 6)]
    scaled = [float(v * Decimal(2) ** (QUOTIENT_SERIES_BITS - 72 * k))
              for k, v in enumerate(coefficients, start=1)]
    return a1, scaled


def emit_limbs(limbs):
    return "{" + ", ".join("0x%016X" % v for v in limbs) + "}"


def main():
    r1 = [level1_reciprocal(i) for i in range(256)]
    r2 = [level2_reciprocal(j) for j in range(256)]
    worst = check_ranges(r1, r2)
    t1 = []
    for i in range(256):
        if i >= SHIFT_INDEX:
            t1.append(lambda_of_reciprocal(2 * r1[i], 10))   # counts m / 2, e + 1
        else:
            t1.append(lambda_of_reciprocal(r1[i], 10))
    t2 = [lambda_of_reciprocal(r2[j], 16) for j in range(256)]
    coefficients = [K / (k + 1) for k in range(SERIES_TERMS)]
    qc = [quotient_reciprocal(i) for i in range(QUOTIENT_ROWS)]
    q_worst = quotient_worst_z(qc)
    q_table = []
    for i in range(QUOTIENT_ROWS):
        c = Decimal(2 * qc[i] if i >= QUOTIENT_SHIFT_INDEX else qc[i]) / Decimal(2) ** QUOTIENT_RECIPROCAL_BITS
        q_table.append(-c.ln() / LN2)
    a1, scaled = quotient_constants()

    out = sys.stdout
    out.write("// SPDX-License-Identifier: MIT\n")
    out.write("// Generated by tools/gen_log_tables.py; do not edit. A test recomputes\n")
    out.write("// every entry with MPFR.\n")
    out.write("// Largest |z| after both reductions: %.6e (2^-15 = %.6e).\n" % (float(worst), 2.0 ** -15))
    out.write("// Largest |z| after the quotient reduction: %.6e (2^-11 = %.6e).\n" % (float(q_worst), 2.0 ** -11))
    out.write('#include "numeric/log_tables.hpp"\n\nnamespace fpshow::log_tables {\n\n')
    out.write("const std::array<std::uint16_t, 256> kLevel1Reciprocal = {\n")
    for k in range(0, 256, 16):
        out.write("    " + ", ".join(str(v) for v in r1[k:k + 16]) + ",\n")
    out.write("};\n\nconst std::array<std::uint32_t, 256> kLevel2Reciprocal = {\n")
    for k in range(0, 256, 12):
        out.write("    " + ", ".join(str(v) for v in r2[k:k + 12]) + ",\n")
    out.write("};\n\nconst std::array<Fixed256, 256> kLevel1Lambda = {{\n")
    for v in t1:
        out.write("    " + emit_limbs(fixed(v)) + ",\n")
    out.write("}};\n\nconst std::array<Fixed256, 256> kLevel2Lambda = {{\n")
    for v in t2:
        out.write("    " + emit_limbs(fixed(v)) + ",\n")
    out.write("}};\n\nconst std::array<Fixed256, %d> kSeries = {{\n" % SERIES_TERMS)
    for v in coefficients:
        out.write("    " + emit_limbs(fixed(v)) + ",\n")
    out.write("}};\n\nconst std::array<std::uint32_t, %d> kQuotientReciprocal = {\n" % QUOTIENT_ROWS)
    for k in range(0, QUOTIENT_ROWS, 12):
        out.write("    " + ", ".join(str(v) for v in qc[k:k + 12]) + ",\n")
    out.write("};\n\nconst std::array<Fixed128, %d> kQuotientLog2 = {{\n" % QUOTIENT_ROWS)
    for v in q_table:
        out.write("    " + emit_limbs(fixed128(v)) + ",\n")
    out.write("}};\n\nstatic_assert(kQuotientA1 == 0x%X);  // round(2^%d / ln 2)\n" % (a1, QUOTIENT_A1_BITS))
    out.write("const std::array<double, %d> kQuotientSeries = {\n" % len(scaled))
    for v in scaled:
        out.write("    %s,\n" % v.hex())
    out.write("};\n\n}  // namespace fpshow::log_tables\n")


if __name__ == "__main__":
    main()
