#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""--help, the man page and the bash completion name the same options: each
option of the help text is described in the man page's OPTIONS section, and
the completion offers each of its long options and each format name.

Usage: option_docs_test.py PATH_TO_FPSHOW SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import unittest

PROGRAM = None
SOURCE_DIR = None


def help_options():
    """(short, long, argument) of each option line of --help."""
    text = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True,
                          check=True).stdout
    found = []
    for line in text.splitlines():
        match = re.match(r"^  (?:-(\w), |    )--([\w-]+)(?:\[?=(\w+)\]?)?  ", line)
        if match:
            found.append(match.groups())
    return found


def man_section(name):
    with open(os.path.join(SOURCE_DIR, "man", "fpshow.1"), encoding="utf-8") as page:
        text = page.read()
    match = re.search(r"^\.SH %s\n(.*?)^\.SH " % name, text, re.M | re.S)
    return match.group(1) if match else ""


def completions(*words):
    script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _fpshow; '
              'printf "%s\\n" "${COMPREPLY[@]}"')
    path = os.path.join(SOURCE_DIR, "completion", "fpshow")
    out = subprocess.run(["bash", "-c", script, "_", path, "fpshow"] + list(words),
                         capture_output=True, text=True, check=True).stdout
    return [word for word in out.split("\n") if word]


class OptionDocs(unittest.TestCase):
    def test_help_lists_options(self):
        self.assertIn(("h", "help", None), help_options())
        self.assertIn((None, "format", "FORMAT"), help_options())

    def test_man_page_describes_each_option(self):
        options = man_section("OPTIONS")
        for short, long_name, argument in help_options():
            item = re.escape(r"\-\-" + long_name.replace("-", r"\-"))
            if argument:
                # "\-\-format= FORMAT", or "\-\-decode [=\fILAYOUT\fR]" for an
                # optional argument.
                item += r"\s?\[?=\s?(?:\\fI)?" + re.escape(argument)
            self.assertRegex(options, r"\n\.(?:B|BI|BR) .*%s" % item, long_name)
            if short:
                self.assertRegex(options, r"\n\.BR \\-%s\b" % short, short)

    def test_completion_offers_each_option_and_format(self):
        offered = completions("--")
        for short, long_name, argument in help_options():
            self.assertIn("--" + long_name + ("=" if argument else ""), offered)
        formats = re.findall(r"^\.B (\w+)$", man_section("OPTIONS"), re.M)
        self.assertEqual(completions("--format", ""), ["records", "tsv", "json"])
        self.assertTrue({"records", "tsv", "json"} <= set(formats), formats)
        self.assertEqual(completions("--format=j"), ["--format=json"])
        self.assertEqual(completions("-0."), [])
        self.assertEqual(completions("--", "--h"), [])

    def test_completion_offers_option_values(self):
        # The words as bash splits them: '=' is a word of its own, and an
        # empty last word is the cursor after a blank.
        layouts = ["ieee", "pic", "half", "bfloat16", "double", "ieee24", "pic24"]
        extra = ["half", "bfloat16", "double", "ieee24", "pic24", "all"]
        cases = [
            (["--format", "="], ["records", "tsv", "json"]),
            (["--format", "=", "t"], ["tsv"]),
            (["--form", "=", "j"], ["json"]),
            (["--fo=r"], ["--fo=records"]),
            (["--decode", "="], layouts),
            (["--dec", "=", "b"], ["bfloat16"]),
            (["--decode=pic"], ["--decode=pic", "--decode=pic24"]),
            (["--decode", ""], []),
            (["-dp"], ["-dpic", "-dpic24"]),
            (["--layout", "="], extra),
            (["--layout=half,i"], ["--layout=half,ieee24"]),
            (["--layout", "double,"], ["double," + name for name in extra]),
            (["--byte-order", "=", "b"], ["big"]),
            (["--by", "l"], ["little"]),
            (["--x", "=", ""], []),
            (["--", "--format", "="], []),
        ]
        for words, expected in cases:
            self.assertEqual(completions(*words), expected, words)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SOURCE_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
