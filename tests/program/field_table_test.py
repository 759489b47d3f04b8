#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The table of fields in the man page against the fields the program
writes: every mode (plain, --decode in each layout, --explain, --layout,
and their combinations) in json and tsv over inputs that bring every kind
of line (values, failures, input that is not UTF-8, zeros, subnormals,
NaNs, infinities, words beyond the singles, exact conversions). Every JSON
key and TSV column met must be a field of the table, with the type it
gives, and every field of the table must be met.

Usage: field_table_test.py PATH_TO_FPSHOW PATH_TO_MAN_PAGE
"""
import json
import re
import subprocess
import sys
import unittest

PROGRAM = None
MAN_PAGE = None
LAYOUTS = ["half", "bfloat16", "double", "ieee24", "pic24"]

NUMBERS = [
    b"0.1", b"1.5", b"-2.5e-3", b"0", b"-0", b"1e-40", b"-1e-45", b"3.4028235e38",
    b"3.4028236e38", b"1e39", b"1e-320", b"7.999999999999999", b"0.00036393293703440577",
    b"65520", b"abc", b"1.5 \xff\xfe", b"\xc3\xa9", b"(1,2)", b",", b"3*7",
]
WORDS = {
    "": [b"3F800000", b"00000000", b"80000001", b"7F800000", b"7FC00001", b"7F800123",
         b"3C00", b"7E01", b"3DCCCD", b"7FEFFFFFFFFFFFFF", b"0000000000000001", b"GGGGGGGG",
         b"\xff"],
    "pic": [b"7F000000", b"00400000", b"FF7FFFFF", b"80490FDB"],
    "bfloat16": [b"3F80", b"7FC1", b"0001"],
    "pic24": [b"7F0000", b"FF7FFF", b"004000"],
    "ieee24": [b"7F8000", b"3DCCCD"],
}
OPTION_SETS = [
    [], ["-x"], ["--layout=all"], ["-x", "--layout=all"], ["-x", "--layout=half,pic24"],
    ["-x", "--byte-order=big", "--layout=all"],
]


def man_fields():
    """{name: (type, modes)} from the table of LINE FORMATS."""
    with open(MAN_PAGE, encoding="utf-8") as page:
        text = page.read()
    section = text[text.index(".SH LINE FORMATS\n"):]
    section = section[:section.index("\n.SH ", 1)]
    fields = {}
    for name, description in re.findall(r"^\.TP\n\.B (.+)\n(.+)\n", section, re.M):
        kind, _, modes = description.replace("\\-", "-").partition("; ")
        # An italic "layout" stands for each layout's name.
        placeholder = "\\fIlayout\\fP"
        names = [name.replace(placeholder, layout) for layout in LAYOUTS] \
            if placeholder in name else [name]
        for expanded in names:
            fields[expanded] = (kind, modes.rstrip("."))
    return fields


def run(arguments, data):
    result = subprocess.run([PROGRAM] + arguments, input=b"\n".join(data) + b"\n",
                            capture_output=True, check=False)
    # Standard error holds only the warnings on text dropped after a value.
    warnings = [line for line in result.stderr.split(b"\n") if line]
    if result.returncode not in (0, 1) or any(b": ignored after the " not in w for w in warnings):
        raise AssertionError((arguments, result.returncode, result.stderr))
    return result.stdout.decode("utf-8")


def json_type(value):
    if isinstance(value, list):
        return "array"
    if isinstance(value, bool) or not isinstance(value, (int, str)):
        return type(value).__name__
    return "number" if isinstance(value, int) else "string"


class FieldTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.table = man_fields()
        runs = [(options, NUMBERS) for options in OPTION_SETS]
        for layout, words in WORDS.items():
            decode = ["--decode=" + layout] if layout else ["-d"]
            runs += [(decode + options, words) for options in OPTION_SETS]
        cls.json_types = {}  # name -> set of JSON types met
        cls.tsv_columns = set()
        cls.met_in = {}  # name -> set of (options brought, line type)
        for options, data in runs:
            brought = frozenset(option[:3] for option in options) & {"-d", "--d", "-x", "--l"}
            brought = frozenset("-d" if option == "--d" else option for option in brought)
            for line in run(options + ["--format=json"], data).splitlines():
                item = json.loads(line)
                for name, value in item.items():
                    cls.json_types.setdefault(name, set()).add(json_type(value))
                    cls.met_in.setdefault(name, set()).add((brought, item["type"]))
            header = run(options + ["--format=tsv"], data).split("\n", 1)[0]
            cls.tsv_columns.update(header.split("\t"))

    def test_table_is_read(self):
        # The parse found the table: the first and last of its fields.
        self.assertEqual(self.table.get("type"), ("string", "all"))
        self.assertEqual(self.table.get("pic24_bytes"), ("array", "-x with --layout"))

    def test_every_field_written_is_in_the_table(self):
        unknown = sorted((set(self.json_types) | self.tsv_columns) - set(self.table))
        self.assertEqual(unknown, [])

    def test_every_field_of_the_table_is_written(self):
        self.assertEqual(sorted(set(self.table) - set(self.json_types)), [])
        json_only = {name for name, (_, modes) in self.table.items() if "json only" in modes}
        self.assertEqual(sorted(set(self.table) - json_only - self.tsv_columns), [])
        self.assertEqual(sorted(json_only & self.tsv_columns), [])

    def test_fields_come_with_the_options_of_the_table(self):
        # The options a field needs, or the alternatives of which one suffices.
        needs = {"all": [set()], "all, json only": [set()], "value": [set()], "error": [set()],
                 "-d": [{"-d"}], "-x": [{"-x"}], "-d or -x": [{"-d"}, {"-x"}],
                 "--layout": [{"--l"}], "-x with --layout": [{"-x", "--l"}]}
        for name, met in sorted(self.met_in.items()):
            modes = self.table.get(name, ("", "all"))[1]
            self.assertIn(modes, needs, name)
            for brought, line_type in met:
                self.assertTrue(any(need <= brought for need in needs[modes]), (name, brought))
                if modes in ("value", "error"):
                    self.assertEqual(line_type, modes, name)

    def test_types_are_those_of_the_table(self):
        for name, types in sorted(self.json_types.items()):
            kind = self.table.get(name, ("",))[0]
            allowed = {"string", "number"} if kind == "string or 0" else {kind}
            self.assertLessEqual(types, allowed, name)
        # An error field is a string, or the number 0 for an exact zero:
        # the inputs have both.
        self.assertEqual(self.json_types["single_error"], {"string", "number"})


if __name__ == "__main__":
    MAN_PAGE = sys.argv.pop(2)
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
