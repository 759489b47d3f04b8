#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every example of the man page shows what a terminal shows: each command
of an example block (a line starting with "$ ") is typed into an
interactive shell in a pseudo-terminal, with the program first in PATH,
and the screen must read as the block does, standard error included.

Where a command reads the terminal (fpshow alone), the block shows what is
typed after each prompt; it is typed, and "*ERR* IO-09 end of file" after
a prompt is Ctrl-D typed there. The examples run in one folder, in the
order of the page, and those that need jq only where it is. Two liberties the page takes and states:
the tabs of tsv lines are shown as blanks, and a JSON object may be broken
over two lines.

Usage: man_examples_test.py PATH_TO_FPSHOW PATH_TO_BUILT_MAN_PAGE
"""
import os
import pty
import re
import select
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pty_reading import read_until  # noqa: E402


def screen_of(raw):
    return raw.decode("utf-8", "replace").replace("\r", "")

PROGRAM = None
PAGE = None
PROMPT = "$ "
ESCAPES = [("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\e", "\\"), ("\\&", "")]


def text_of(roff):
    for escape, text in ESCAPES:
        roff = roff.replace(escape, text)
    return roff


def example_blocks():
    """The .EX blocks that hold commands, as lists of lines."""
    with open(PAGE, encoding="utf-8") as page:
        source = page.read()
    blocks = []
    for body in re.findall(r"^\.EX\n(.*?)^\.EE\n", source, re.M | re.S):
        lines = [text_of(line) for line in body.split("\n")[:-1]]
        if any(line.startswith(PROMPT) for line in lines):
            blocks.append(lines)
    return blocks


class Shell:
    """bash -i in a pseudo-terminal, without line editing: what is typed is
    echoed by the terminal, as a user sees it."""

    def __init__(self, work):
        env = {
            "PATH": os.path.dirname(os.path.abspath(PROGRAM)) + ":/usr/bin:/bin",
            "PS1": PROMPT, "PS2": "", "TERM": "dumb", "LC_ALL": "C", "HOME": work,
        }
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(work)
            os.execve("/bin/bash", ["bash", "--norc", "--noprofile", "--noediting", "-i"], env)
        self.raw = b""
        self.wait_for(lambda screen: screen.endswith(PROMPT))

    def screen(self):
        return screen_of(self.raw)

    def wait_for(self, done, timeout=30.0):
        self.raw, ended = read_until(self.fd, self.raw, lambda raw: done(screen_of(raw)), timeout,
                                     lambda raw: screen_of(raw)[-400:])
        if ended:
            raise AssertionError("the shell ended; screen: %r" % self.screen()[-400:])

    def settle(self):
        """Reads until nothing has come for a moment."""
        while select.select([self.fd], [], [], 0.3)[0]:
            chunk = os.read(self.fd, 4096)
            if not chunk:
                return
            self.raw += chunk

    def type(self, text):
        os.write(self.fd, text.encode())

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def typed_after_prompts(output):
    """What a dialogue at the terminal was given: the text after each
    prompt of the output shown, Ctrl-D where the input ended."""
    typed = []
    for line in output:
        if line.startswith(" ENTER Y: "):
            rest = line[len(" ENTER Y: "):]
            typed.append("\x04" if rest == "*ERR* IO-09 end of file" else rest + "\n")
    return typed


def run_block(block, work):
    """The screen of the block's commands, typed one after the other."""
    shell = Shell(work)
    try:
        commands = [i for i, line in enumerate(block) if line.startswith(PROMPT)]
        for n, at in enumerate(commands):
            command = block[at][len(PROMPT):]
            output = block[at + 1:commands[n + 1] if n + 1 < len(commands) else len(block)]
            before = len(shell.screen())
            shell.type(command + "\n")
            if command == "fpshow":
                for text in typed_after_prompts(output):
                    shell.wait_for(lambda s: s[before:].rstrip(" ").endswith("ENTER Y:"))
                    shell.settle()
                    before = len(shell.screen())
                    shell.type(text)
            shell.wait_for(lambda s: len(s) > before + len(command) and s.endswith("\n" + PROMPT))
            shell.settle()
        return shell.screen()
    finally:
        shell.close()


def same_line(expected, shown):
    if "\t" in shown:
        # The page shows the tabs as blanks.
        return re.sub(r"[ \t]+", " ", expected).rstrip() == re.sub(r"[ \t]+", " ", shown).rstrip()
    return expected == shown


def compare(test, block, screen):
    shown = screen.split("\n")
    # The screen ends with the prompt the last command gave back.
    test.assertEqual(shown[-1], PROMPT)
    shown = shown[:-1]
    expected = list(block)
    i = j = 0
    while i < len(expected) and j < len(shown):
        if same_line(expected[i], shown[j]):
            i, j = i + 1, j + 1
        elif i + 1 < len(expected) and expected[i] + expected[i + 1] == shown[j]:
            # A JSON object broken over two lines to fit the page.
            i, j = i + 2, j + 1
        else:
            break
    test.assertTrue(i == len(expected) and j == len(shown),
                    "the page shows\n%s\nthe terminal shows\n%s\nfrom the line %r on"
                    % ("\n".join(expected), "\n".join(shown),
                       expected[i] if i < len(expected) else "(the end)"))


class ManPageExamples(unittest.TestCase):
    def test_every_example_is_what_the_terminal_shows(self):
        blocks = example_blocks()
        self.assertGreater(len(blocks), 10)
        # One folder for all, in the order of the page: a file that one
        # example makes is there for the next, as for a reader.
        with tempfile.TemporaryDirectory() as work:
            for block in blocks:
                if any("jq " in line for line in block) and shutil.which("jq") is None:
                    continue
                with self.subTest(block[0]):
                    compare(self, block, run_block(block, work))


if __name__ == "__main__":
    PROGRAM, PAGE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
