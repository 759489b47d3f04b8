#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The line formats read back by real parsers: a few thousand mixed input
lines (numbers of every size and spelling, failures of every kind, blank
lines, control characters, bytes that are not UTF-8, an over-long line)
through --format=json and --format=tsv, parsed with the json and csv
modules, must agree with each other field by field and with the records
that the same lines give as operands, which in turn must be the dialogue's
records byte for byte up to its first failure.

Usage: line_formats_test.py PATH_TO_FPSHOW
"""
import codecs
import csv
import io
import json
import random
import re
import subprocess
import sys
import unittest

PROGRAM = None
FIELDS = ["type", "line", "input", "e", "digits", "ieee", "pic", "label", "message"]
VALUE_FIELDS = FIELDS[:7]
ERROR_FIELDS = ["type", "line", "input", "label", "message"]
PROMPT = b" ENTER Y: "

# Each byte outside well-formed UTF-8 is shown as one replacement character.
codecs.register_error(
    "replacement_per_byte",
    lambda error: ("\ufffd" * (error.end - error.start), error.end),
)


def as_shown(data):
    return data.decode("utf-8", errors="replacement_per_byte")


def is_utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def random_number(rng):
    sign = rng.choice(["", "", "-", "+"])
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 20)))
    point = rng.randint(0, len(digits))
    mantissa = digits[:point] + "." + digits[point:] if rng.random() < 0.7 else digits
    if mantissa == ".":
        mantissa = "1."
    exponent = ""
    if rng.random() < 0.6:
        letter = rng.choice(["E", "e", "D", "d", "Q", ""])
        value = rng.randint(-340, 340)
        exponent = letter + (str(value) if value < 0 or letter else "+" + str(value))
    return sign + mantissa + exponent


FIXED_LINES = [
    "1.5", "-0.1", "3.4028235e38", "3.4028236e38", "1e-40", "-1e-50", "7.999999999999999",
    "1.3998954277548283e-301", "1.1125369292536007e-308", "5e-324", "1.8E308", "1E400",
    "0", "-0", "0e5", "abc", "1.5abc", "0*5", "3*7", "3*", ",", "/", "(1,2)", "(1;2)", "T",
    ".TRUE.", "'text'", "1.5+3", "1.5-3", "  2.5 trailing words", "\t7\tafter a tab",
    "1,2", "1.5/2", "1.5\rx", "\r1.5", "\\1", "1\\", '"1"', "1.5 \"quoted\" \\ back",
    "\x01\x7f", "1.5 \x02\x1b[0m", "1.5 caf\u00e9 \u2603 \U0001F600",
]
FIXED_BYTES = [
    b"\xff", b"1.5 \xff\xfe", b"1.5 \xc3", b"1.5 \xe0\x80\x80", b"1.5 \xed\xa0\x80",
    b"1.5 \xf4\x90\x80\x80", b"1.5 \xc0\xaf", b"\xc3\xa9",
    b"1.5" + b" " * 1021 + b"xyz" + b"q" * 80,
]
BLANK_LINES = [b"", b"  ", b"\t", b" \t "]


def make_input(count, seed):
    """The lines (without line ends) and the input bytes."""
    rng = random.Random(seed)
    lines = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.55:
            line = random_number(rng).encode()
        elif roll < 0.75:
            line = rng.choice(FIXED_LINES).encode()
        elif roll < 0.85:
            line = rng.choice(FIXED_BYTES)
        elif roll < 0.92:
            line = rng.choice(BLANK_LINES)
        else:
            line = (rng.choice(["", " ", "  "]) + random_number(rng) + rng.choice(
                ["", " x", ",9", "\tnote"])).encode()
        lines.append(line)
    data = b"".join(line + rng.choice([b"\n", b"\r\n"]) for line in lines)
    return lines, data


def run(arguments, data=b""):
    return subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, check=False)


def unescape_tsv(field):
    """The bytes of an escaped TSV field."""
    out = bytearray()
    raw = field.encode("utf-8")
    i = 0
    named = {ord("\\"): b"\\", ord("t"): b"\t", ord("n"): b"\n", ord("r"): b"\r"}
    while i < len(raw):
        if raw[i] != ord("\\"):
            out.append(raw[i])
            i += 1
        elif raw[i + 1] == ord("x"):
            out.append(int(raw[i + 2:i + 4], 16))
            i += 4
        else:
            out += named[raw[i + 1]]
            i += 2
    return bytes(out)


def grouped(digits):
    """The 32 digits as the digits record groups them: 1.100 0000 ..."""
    return digits[0] + "." + digits[1:4] + "".join(
        " " + digits[i:i + 4] for i in range(4, 32, 4))


def records_of(item):
    """The records that a value or failure of the line formats stands for."""
    if item["type"] == "error":
        return ("*ERR* %s %s\r\n" % (item["label"], item["message"])).encode()
    e = item["e"]
    shown = "****" if e <= -1000 else "%4d" % e
    return (" e = %s   f = %s\r\n IEEE FORMAT: %s\r\n PIC  FORMAT: %s\r\n" % (
        shown, grouped(item["digits"]), item["ieee"], item["pic"])).encode()


class LineFormats(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lines, cls.data = make_input(4000, seed=20261220)
        cls.json_run = run(["--format=json"], cls.data)
        cls.tsv_run = run(["--format=tsv"], cls.data)
        cls.items = [json.loads(line) for line in
                     cls.json_run.stdout.decode("utf-8").split("\n")[:-1]]

    def check_warnings(self, stderr):
        """Standard error holds only the warnings of dropped text, each for a
        line that has an item."""
        lines = {item["line"] for item in self.items}
        for warning in stderr.split(b"\n")[:-1]:
            match = re.fullmatch(rb"fpshow: line (\d+): (ignored after the number: '.+'|"
                                 rb"line longer than 1024 characters: its end is not read)", warning)
            self.assertIsNotNone(match, warning)
            self.assertIn(int(match.group(1)), lines, warning)
            self.assertNotRegex(warning, rb"[\x00-\x1f\x7f]")

    def test_json_lines(self):
        run_ = self.json_run
        self.check_warnings(run_.stderr)
        self.assertTrue(run_.stdout.endswith(b"\n"))
        for item in self.items:
            keys = list(VALUE_FIELDS if item["type"] == "value" else ERROR_FIELDS)
            if "input_bytes" in item:
                keys.insert(3, "input_bytes")
            self.assertEqual(list(item), keys, item)
            self.assertIsInstance(item["line"], int)
            if item["type"] == "value":
                self.assertIsInstance(item["e"], int)
                self.assertRegex(item["digits"], r"^[01]{32}$")
                self.assertRegex(item["ieee"], r"^[0-9A-F]{8}$")
                self.assertRegex(item["pic"], r"^[0-9A-F]{8}$")
        errors = sum(item["type"] == "error" for item in self.items)
        self.assertGreater(errors, 300)
        self.assertGreater(len(self.items) - errors, 2000)
        self.assertEqual(run_.returncode, 1)

    def test_one_item_per_line_that_is_not_blank(self):
        expected = [(number, as_shown(line[:1024]))
                    for number, line in enumerate(self.lines, start=1)
                    if line.strip(b" \t")]
        self.assertEqual([(item["line"], item["input"]) for item in self.items], expected)
        # The exact bytes beside the input exactly where it is not UTF-8.
        exact = [(number, line[:1024].hex().upper())
                 for number, line in enumerate(self.lines, start=1)
                 if line.strip(b" \t") and not is_utf8(line[:1024])]
        self.assertGreater(len(exact), 50)
        self.assertEqual([(item["line"], item["input_bytes"])
                          for item in self.items if "input_bytes" in item], exact)

    def test_tsv_agrees_with_json(self):
        run_ = self.tsv_run
        self.assertEqual(run_.stderr, self.json_run.stderr)
        self.assertEqual(run_.returncode, self.json_run.returncode)
        text = run_.stdout.decode("utf-8")
        rows = list(csv.reader(io.StringIO(text, newline=""), delimiter="\t",
                               quoting=csv.QUOTE_NONE, lineterminator="\n"))
        self.assertEqual(rows[0], FIELDS)
        self.assertEqual(len(rows) - 1, len(self.items))
        for row, item in zip(rows[1:], self.items):
            self.assertEqual(len(row), len(FIELDS), row)
            for name, field in zip(FIELDS, row):
                if name == "input":
                    self.assertEqual(as_shown(unescape_tsv(field)), item["input"], row)
                    self.assertNotRegex(field, "[\x00-\x1f\x7f]")
                elif name in item:
                    self.assertEqual(field, str(item[name]), (name, row))
                else:
                    self.assertEqual(field, "", (name, row))

    def test_records_agree(self):
        # The same lines as operands, in the records format.
        operands = [line.decode("latin-1") for line in self.lines if line.strip(b" \t")]
        records_run = subprocess.run(
            [PROGRAM, "--"] + [o.encode("latin-1") for o in operands],
            capture_output=True, check=False)
        self.assertEqual(records_run.returncode, 1)
        expected = [records_of(item) for item in self.items]
        self.assertEqual(records_run.stdout, b"".join(expected))
        # Standard error: the warnings as for the lines, and a copy of each
        # failure's report, in the order of the operands.
        copies = [line for line in records_run.stderr.split(b"\n")[:-1]
                  if not re.fullmatch(rb"fpshow: '.*': (ignored after the number: '.+'|"
                                      rb"line longer than 1024 characters: its end is not read)",
                                      line)]
        errors = [r.rstrip(b"\r\n") for item, r in zip(self.items, expected)
                  if item["type"] == "error"]
        self.assertEqual(len(copies), len(errors))
        for copy, report in zip(copies, errors):
            self.assertTrue(copy.startswith(b"fpshow: '") and copy.endswith(b"': " + report), copy)

        # The dialogue writes the same records up to its first failure, but
        # for a null value or slash (IO-08 here), which shows the number
        # before it again, or fails as zero before the first number.
        dialogue_records = []
        last = None
        for item, records in zip(self.items, expected):
            if item["type"] == "error" and item["label"] == "IO-08" and last is not None:
                dialogue_records.append(records_of(last))
                continue
            if item["type"] == "error" and item["label"] == "IO-08":
                failure = (item, b"*ERR* LI-04 logarithm of zero\r\n")
                break
            if item["type"] == "error":
                failure = (item, records)
                break
            dialogue_records.append(records)
            last = item
        dialogue_records.append(failure[1])
        dialogue = run([], self.data)
        self.assertEqual(dialogue.stdout, b"".join(PROMPT + r for r in dialogue_records))
        self.assertEqual(dialogue.stderr,
                         b"fpshow: line %d: " % failure[0]["line"] +
                         failure[1].rstrip(b"\r\n") + b"\n")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
