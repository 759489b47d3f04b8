#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the input corpus of tools/cross-check.sh.

fpshow stops at the first line it cannot analyse, so the corpus is split
into runs, one input file per program run:

  bulk-<group>-<nnn>.in   lines that every correct build analyses: each
                          non-blank line is one full turn, and the run ends
                          only at the end of its input;
  edge-<nnnnn>.in         one edge line each (zero, a range limit, a
                          malformed line, a value right at a boundary),
                          always the last line of its run and, for half of
                          them, after one ordinary number.

  mode-<nnnnn>.in         a run of one of the command-line modes (numbers
                          as operands, the tsv and json lines, decoding
                          words, explaining values), with its arguments in
                          the manifest.

manifest.tsv lists every run: name, kind (bulk or edge), the number of
turns a bulk run must complete, the group, and for mode runs the
arguments, separated by blanks. Output depends only on the
seed: the same seed gives the same bytes on every machine.

A number is "analysable" here when its magnitude lies in
[1.2e-308, 3.4028234663852886e38] (the largest single): below 2^-1023 the
exponent overflows, above the single range the IEEE word overflows, and
zero has no logarithm. Values closer than that to a limit are edge lines.
"""

import argparse
import math
import os
import random
import struct
import sys

SAFE_MIN = 1.2e-308                     # above 2^-1023 ~ 1.1125e-308
SAFE_MAX = 3.4028234663852886e38        # largest single, exact double
BULK_RUN_LINES = 5000


def bits_to_double(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def double_to_bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def bits_to_single(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def step(x, units):
    """The double `units` representable steps away from x (x > 0)."""
    return bits_to_double(double_to_bits(x) + units)


def g17(x):
    """x with 17 significant digits: enough to name the double exactly."""
    return "%.17g" % x


def analysable(x):
    return SAFE_MIN <= abs(x) <= SAFE_MAX


class Corpus:
    def __init__(self, rng):
        self.rng = rng
        self.bulk = {}      # group -> list of lines (bytes, no line end)
        self.edge = []      # list of (group, bytes of the whole run)
        self.modes = []     # list of (group, bytes of standard input, arguments)

    def add_bulk(self, group, text):
        line = text.encode("latin-1") if isinstance(text, str) else text
        self.bulk.setdefault(group, []).append(line)

    def add_number(self, group, x, text=None):
        """A number: bulk when safely analysable, an edge run otherwise."""
        text = text if text is not None else g17(x)
        if analysable(x):
            self.add_bulk(group, text)
        else:
            self.add_edge(group, text)

    def add_edge(self, group, text):
        """One edge line, last in its run; half the runs have a number first."""
        line = text.encode("latin-1") if isinstance(text, str) else text
        run = b""
        if self.rng.random() < 0.5:
            run += g17(self.rng.uniform(0.5, 1000.0)).encode() + b"\n"
        self.edge.append((group, run + line + b"\n"))

    def add_edge_run(self, group, data):
        """A whole run given byte for byte (multi-line or without a line end)."""
        self.edge.append((group, data))


def random_doubles(c, count):
    """Doubles with uniformly random exponent and significand, both signs,
    in three spellings of the same 17 digits."""
    rng = c.rng
    emin = 1                        # biased exponent of 2^-1022
    emax = 1023 + 127               # biased exponent of 2^127
    for _ in range(count):
        bits = (rng.randint(emin, emax) << 52) | rng.getrandbits(52)
        x = bits_to_double(bits)
        if rng.random() < 0.5:
            x = -x
        form = rng.random()
        if form < 0.6:
            text = g17(x)
        elif form < 0.8:
            text = "%.16E" % x
        else:
            text = ("%.16e" % x).replace("e", "D")
        c.add_number("random", x, text)


def short_decimals(c, count):
    """Up to 15 digits with small exponents: the exactly rounded path."""
    rng = c.rng
    for _ in range(count):
        digits = rng.randint(1, 15)
        mantissa = rng.randint(1, 10 ** digits - 1)
        point = rng.randint(0, digits)
        text = str(mantissa).rjust(digits, "0")
        text = text[:point] + "." + text[point:] if point < digits else text
        exponent = rng.randint(-22, 22)
        if rng.random() < 0.5:
            text += rng.choice("EeDd") + str(exponent)
        else:
            exponent = 0
        if rng.random() < 0.3:
            text = "-" + text
        x = float(text.replace("D", "E").replace("d", "e"))
        c.add_number("short", x, text)


def near_powers_of_two(c):
    """2^k and a few steps above and below it, both signs. The steps below
    include the distances where the rounded logarithm changes E."""
    below = [1, 2, 3, 100, 353, 354, 355, 356, 1000]
    above = [1, 2, 3]
    for k in range(-1074, 1024):
        power = math.ldexp(1.0, k)
        normal = k >= -1022
        if -1023 <= k <= 127:
            values = [power]
            values += [step(power, u) for u in above]
            values += [step(power, -u) for u in (below if normal else [1, 2, 3])]
            for x in values:
                c.add_number("pow2", x)
                c.add_number("pow2", -x)
        elif k % 16 == 0 or k in (-1074, -1073, -1024, 128, 129, 1023):
            # Outside the range every value fails the same way: a sample.
            for x in (power, step(power, 1), step(power, -1)):
                c.add_edge("pow2-outside", g17(x))
                c.add_edge("pow2-outside", g17(-x))


def single_ties(c, count):
    """Doubles halfway between two neighbouring singles and one double step
    either side, for random singles of every exponent, denormals and zero
    included."""
    rng = c.rng
    for i in range(count):
        if i < 4:
            sbits = i               # zero and the smallest denormals
        else:
            sbits = (rng.randint(0, 254) << 23) | rng.getrandbits(23)
            sbits = min(sbits, 0x7F7FFFFE)  # the largest single has no upper neighbour
        lower = bits_to_single(sbits)
        upper = bits_to_single(sbits + 1)
        tie = (lower + upper) / 2   # exact: both are singles, held as doubles
        sign = -1.0 if rng.random() < 0.5 else 1.0
        for x in (tie, step(tie, -1), step(tie, 1)):
            c.add_number("single-tie", sign * x)
    # The tie above the largest single is the overflow limit itself.
    limit = (bits_to_single(0x7F7FFFFF) + math.ldexp(1.0, 128)) / 2
    for u in range(-3, 4):
        c.add_edge("single-limit", g17(step(limit, u)))
        c.add_edge("single-limit", g17(-step(limit, u)))


def range_limits(c):
    """Around 1e-308, 2^-1023, the parse limit 1.797693134862315E308 and
    the largest single, in several spellings."""
    range_limit = bits_to_double(0x7FEFFFFFFFFFFFFB)
    centres = {
        "limit-1e-308": 1e-308,
        "limit-2^-1023": math.ldexp(1.0, -1023),
        "limit-parse": range_limit,
        "limit-dbl-max": bits_to_double(0x7FEFFFFFFFFFFFFF),
        "limit-flt-max": SAFE_MAX,
        "limit-dbl-min": math.ldexp(1.0, -1022),
    }
    for group, centre in centres.items():
        for u in range(-5, 6):
            x = step(centre, u)
            if math.isinf(x):
                continue
            c.add_edge(group, g17(x))
            c.add_edge(group, g17(-x))
            c.add_edge(group, ("%.16E" % x).replace("E", "D"))
    # Every denormal step down to 100 below 2^-1023: where E stops fitting.
    power = math.ldexp(1.0, -1023)
    for u in range(0, 101):
        c.add_edge("limit-2^-1023-steps", g17(step(power, -u)))
    for text in ["1e-308", "1E-308", "1.0e-308", "0.1e-307", "10e-309",
                 "9.9999999999999999e-309", "1.0000000000000001e-308",
                 "1e-309", "1.1125369292536007e-308", "1.1125369292536006e-308",
                 "1.797693134862315E308", "1.797693134862315e+308",
                 "-1.797693134862315E308", "1.7976931348623151E308",
                 "1.797693134862316E308", "1.7976931348623157E308",
                 "1.797693134862315Q308", "1.7976931348623157Q308",
                 "1.8E308", "1E308", "1E309", "9.99E307", "179.7693134862315E306",
                 "3.4028235e38", "3.4028235E+38", "-3.4028235e38", "3.4028236e38",
                 "3.40282356779733661e38", "3.40282356779733662e38",
                 "3.4028234663852886e38", "3.402823466385289e38", "3.4028234e38",
                 "340282356779733661637539395458142568447",
                 "340282356779733661637539395458142568448",
                 "1e38", "1e39", "1.17549435e-38", "1.4e-45", "7e-46", "1e-50"]:
        c.add_edge("limit-text", text)


def syntax_forms(c, count):
    """Valid lines in the forms users type: blanks before, repeat counts,
    separators after the number, exponents without a letter, CR LF line
    ends, long digit strings, null values and slashes after a number."""
    rng = c.rng

    def number():
        x = math.exp(rng.uniform(math.log(1e-300), math.log(1e38)))
        text = rng.choice(["%.3g", "%.6f", "%.10g", "%.17g", "%.5E"]) % x
        if float(text) == 0 or not analysable(float(text)):
            text = "1.5"
        return ("-" + text) if rng.random() < 0.3 else text

    forms = [
        lambda: "  " + number(),
        lambda: "\t" + number(),
        lambda: " \t " + number() + "   ",
        lambda: "%d*%s" % (rng.randint(1, 99), number()),
        lambda: "%d*-%s" % (rng.randint(1, 9), number().lstrip("-")),
        lambda: number() + "," + number(),
        lambda: number() + " " + number(),
        lambda: number() + "/" + number(),
        lambda: number() + ")",
        lambda: number() + "\r",
        lambda: "+" + number().lstrip("-"),
        lambda: "%d.%dD%d" % (rng.randint(1, 999), rng.randint(0, 999), rng.randint(-30, 30)),
        lambda: "%d.%d%+d" % (rng.randint(1, 999), rng.randint(0, 999), rng.randint(-30, 30)),
        lambda: ".%de%d" % (rng.randint(1, 99999), rng.randint(-30, 30)),
        lambda: "%d." % rng.randint(1, 10 ** 9),
        lambda: "000" + str(rng.randint(1, 10 ** 6)) + ".500",
        lambda: "0.000" + str(rng.randint(1, 10 ** 12)),
        lambda: str(rng.randint(10 ** 29, 10 ** 30)) + "." + str(rng.randint(0, 10 ** 10)),
        lambda: "1." + "".join(rng.choice("0123456789") for _ in range(rng.randint(17, 60))),
        lambda: "0." + "0" * rng.randint(1, 250) + str(rng.randint(1, 10 ** 17)),
    ]
    follow = [",", " ,", "/", "3*", "3* 7", ", 1.5", "2*,", "4*/"]
    for i in range(count):
        c.add_bulk("syntax", rng.choice(forms)())
        r = rng.random()
        if r < 0.05:
            c.add_bulk("syntax", rng.choice(follow))
        elif r < 0.08:
            c.add_bulk("syntax", rng.choice(["", "   ", "\t", " \t ", "\r"]))


# Lines that are malformed, not numbers, or read in an unusual way.
ODD_LINES = [
    "abc", "1.5abc", "1.5e", "1.5e+", "1e2147483648", "1e-2147483649", "+", "-",
    ".", "+.", "-.e5", "1.2.3", "1e5.5", "1e5e5", "--1", "+-1", "1..5", "e5",
    "E5", "D5", "Q5", "0*5", "-2*5", "*", "*5", "1*", "x1", "1x", "1.5;", "1.5:",
    "#1", "$1", "%1", "&", "=1", "?", "@", "[1]", "{1}", "\\1", "^1", "_1", "`1",
    "|1", "~1", "<1", ">1", "1_000", "0x10", "1,5e", "inf", "nan", "Infinity",
    "T", "t", "F", "f", ".TRUE.", ".false.", ".t", "True", "'x'", "'1.5'", "\"1.5\"",
    "(1,2)", "(1;2)", "( 1 , 2 )", "(1,2", "(1 2)", "(,)", "(1e400,2)", "(1,x)",
    "(x,1)", "()", "(", ")", "(1.5)", "1.5)", "\r1.5", "1.5\r2", " \r", "1e+308x",
    "12345678901234567890x", "3*abc", "3*T", "3*(1,2)", "1.5D+", "1.5Q", "1.5q-3",
    "2147483648*1", "2147483647*1", "-0*1",
]

FIXED_RUNS = [
    b"1.5\x1a\n",            # Ctrl-Z after a number: the number counts, then end
    b"\x1a\n",
    b"1.5\n\x1a2.5\n",
    b"1.5",                  # last line without a line end
    b"\n\n   \n\t\n",        # nothing but blank lines
    b"",
    b",\n",                  # a null value in the very first turn
    b"/\n",
    b"3*\n",
    b"(1,\n2)\n",            # a complex constant over two records
    b"(1\n,2)\n",
    b"(\n",
    b"1.5\r\n2.5\r\n",
    b"1.5\r\r\n",
    b"1.5" + b" " * 1097 + b"x\n2.5\n",   # cut at 1024 columns, x never seen
    b"1." + b"0" * 1098 + b"1\n",
    b"1" * 1100 + b"\n",
    b"0." + b"0" * 300 + b"1\n",
    b"0.0\n", b"-0\n", b"0\n", b"0E5\n", b"+0.000\n", b"0D0\n", b".0\n",
    b"00000\n", b"-0.0e-400\n", b"1.5\n0\n", b"1.5\n-0.0\n",
]


def malformed_lines(c, mutations):
    for text in ODD_LINES:
        c.add_edge("odd-lines", text)
    for byte in list(range(0x00, 0x20)) + list(range(0x7F, 0x100)):
        if byte in (0x0A,):
            continue
        c.add_edge("bytes", bytes([byte]))
        c.add_edge("bytes", b"1.5" + bytes([byte]))
    for data in FIXED_RUNS:
        c.add_edge_run("fixed", data)
    # Valid numbers with one character inserted, deleted or replaced.
    rng = c.rng
    alphabet = "0123456789+-.eEdDqQ ,/*()'Tx\t"
    for _ in range(mutations):
        text = list(g17(rng.uniform(-1e5, 1e5)) if rng.random() < 0.5 else
                    "%d*%.6E" % (rng.randint(1, 5), rng.uniform(1e-10, 1e10)))
        pos = rng.randrange(len(text) + 1)
        op = rng.randrange(3)
        if op == 0:
            text.insert(pos, rng.choice(alphabet))
        elif op == 1 and pos < len(text):
            del text[pos]
        elif pos < len(text):
            text[pos] = rng.choice(alphabet)
        c.add_edge("mutated", "".join(text))


OPERAND_CHARACTERS = set(b"0123456789+-.eEdDqQ")


def operand_runs(c, runs, per_run):
    """Numbers as operands, in the three formats: analysable numbers of the
    bulk groups with a failing operand (zero, beyond the single range,
    malformed) among them, so that a run goes on past a failure."""
    rng = c.rng
    pool = [line for lines in c.bulk.values() for line in lines
            if line and set(line) <= OPERAND_CHARACTERS and not line.startswith(b"-")]
    failing = [b"0", b"1e39", b"1e-320", b"12abc", b"1.5.5"]
    formats = ["", "--format=tsv ", "--format=json "]
    for n in range(runs):
        chosen = [rng.choice(pool) for _ in range(per_run)]
        chosen[rng.randrange(per_run)] = rng.choice(failing)
        # A negative number is an operand too: "-" then a digit.
        chosen[rng.randrange(per_run)] = b"-" + rng.choice(pool)
        args = formats[n % len(formats)] + " ".join(x.decode() for x in chosen)
        c.modes.append(("operands", b"", args))


def line_format_runs(c, runs):
    """Standard input in the tsv and json formats: a bulk chunk with edge
    lines among it; the run goes on to the end of its input."""
    rng = c.rng
    bulk_lines = [line for lines in c.bulk.values() for line in lines]
    edge_lines = [data.split(b"\n")[-2] for _, data in c.edge
                  if data.count(b"\n") >= 1 and data.endswith(b"\n")]
    for n in range(runs):
        lines = [rng.choice(bulk_lines) for _ in range(300)]
        for _ in range(10):
            lines.insert(rng.randrange(len(lines)), rng.choice(edge_lines))
        args = "--format=tsv" if n % 2 == 0 else "--format=json"
        c.modes.append(("line-formats", b"".join(line + b"\n" for line in lines), args))


def random_word(rng):
    """A word of 8 or 16 hexadecimal digits, some of them of the classes
    with an exponent field of all zeros or all ones."""
    if rng.random() < 0.25:
        bits = rng.getrandbits(64)
        if rng.random() < 0.3:
            bits = bits & ~(0x7FF << 52) | rng.choice([0, 0x7FF]) << 52
        return rng.choice(["%016X", "0x%016x"]) % bits
    bits = rng.getrandbits(32)
    if rng.random() < 0.3:
        bits = bits & ~(0xFF << 23) | rng.choice([0, 0xFF]) << 23
    return rng.choice(["%08X", "0x%08x", "%08x"]) % bits


def inspection_runs(c, runs):
    """--decode over random words (with texts that are no words among them)
    and --explain over bulk numbers, in the records and the line formats."""
    rng = c.rng
    bulk_lines = [line for lines in c.bulk.values() for line in lines]
    decode_args = ["-d", "--decode=pic", "-d -x --format=tsv", "--decode=pic -x --format=json"]
    explain_args = ["-x", "-x --format=json", "-x --format=tsv"]
    for n in range(runs):
        words = [random_word(rng).encode() for _ in range(200)]
        words.insert(rng.randrange(len(words)), b"3F80000")
        c.modes.append(("decode", b"".join(w + b"\n" for w in words),
                        decode_args[n % len(decode_args)]))
        numbers = [rng.choice(bulk_lines) for _ in range(200)]
        c.modes.append(("explain", b"".join(x + b"\n" for x in numbers),
                        explain_args[n % len(explain_args)]))


def write_corpus(c, out):
    os.makedirs(out, exist_ok=True)
    lines = 0
    with open(os.path.join(out, "manifest.tsv"), "w") as manifest:
        for group, group_lines in c.bulk.items():
            for n, first in enumerate(range(0, len(group_lines), BULK_RUN_LINES)):
                chunk = group_lines[first:first + BULK_RUN_LINES]
                # Every run opens with a plain number, so that a null value or a
                # slash at the head of a chunk analyses a Y set by this run.
                chunk = [b"1.5"] + chunk
                name = "bulk-%s-%03d" % (group, n)
                with open(os.path.join(out, name + ".in"), "wb") as f:
                    f.write(b"".join(line + b"\n" for line in chunk))
                turns = sum(1 for line in chunk if line.strip(b" \t\r"))
                manifest.write("%s\tbulk\t%d\t%s\n" % (name, turns, group))
                lines += len(chunk)
        for n, (group, data) in enumerate(c.edge):
            name = "edge-%05d" % n
            with open(os.path.join(out, name + ".in"), "wb") as f:
                f.write(data)
            manifest.write("%s\tedge\t-\t%s\n" % (name, group))
            lines += max(1, data.count(b"\n"))
        for n, (group, data, args) in enumerate(c.modes):
            name = "mode-%05d" % n
            with open(os.path.join(out, name + ".in"), "wb") as f:
                f.write(data)
            manifest.write("%s\tedge\t-\t%s\t%s\n" % (name, group, args))
            lines += max(1, data.count(b"\n"), len(args.split()))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out", help="directory to write the runs and manifest.tsv into")
    parser.add_argument("--seed", type=int, default=6, help="random seed (default 6)")
    parser.add_argument("--scale", type=float, default=1.0,
                        help="multiplies the number of random lines (default 1)")
    args = parser.parse_args()

    c = Corpus(random.Random(args.seed))
    scaled = lambda n: max(1, int(n * args.scale))
    random_doubles(c, scaled(45000))
    short_decimals(c, scaled(10000))
    near_powers_of_two(c)
    single_ties(c, scaled(6000))
    syntax_forms(c, scaled(10000))
    range_limits(c)
    malformed_lines(c, scaled(2000))
    operand_runs(c, scaled(60), 25)
    line_format_runs(c, scaled(40))
    inspection_runs(c, scaled(24))
    lines = write_corpus(c, args.out)
    bulk = sum(len(v) for v in c.bulk.values())
    print("corpus: %d lines, seed %d: %d analysable lines in bulk runs, %d edge runs"
          % (lines, args.seed, bulk, len(c.edge)))


if __name__ == "__main__":
    sys.exit(main())
