#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""fpshow.exe under wine takes the command line as Windows users type it:
"/?" is the help wherever an option may stand, an operand after "--", and
the help's last lines name the zip's manual and README.txt.

Usage: windows_command_line.py PATH_TO_FPSHOW_EXE WINE
"""
import subprocess
import sys
import unittest

PROGRAM = None
WINE = None
DOCUMENTATION = ("Full documentation: fpshow.txt or fpshow.html, beside fpshow.exe;\n"
                 "first steps in cmd and PowerShell: README.txt\n")


def run(*arguments):
    done = subprocess.run([WINE, PROGRAM, *arguments], stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)
    return done.stdout.decode("latin-1"), done.stderr.decode("latin-1"), done.returncode


class WindowsCommandLine(unittest.TestCase):
    def test_help_switches(self):
        help_text, err, status = run("--help")
        self.assertEqual((err, status), ("", 0))
        self.assertTrue(help_text.startswith("Usage: fpshow [OPTION]... [NUMBER]...\n"), help_text)
        self.assertTrue(help_text.endswith("\n\n" + DOCUMENTATION), help_text[-200:])
        self.assertNotIn("man fpshow", help_text)
        for arguments in (["/?"], ["1.5", "/?"], ["/?", "--frob"], ["-x", "/?"]):
            self.assertEqual(run(*arguments), (help_text, "", 0), arguments)

    def test_slash_question_as_an_operand(self):
        for arguments in (["--", "/?"], ["/??"], ["/"]):
            out, _, status = run(*arguments)
            self.assertNotIn("Usage:", out, arguments)
            self.assertIn("*ERR* ", out, arguments)
            self.assertEqual(status, 1, arguments)


if __name__ == "__main__":
    PROGRAM, WINE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
