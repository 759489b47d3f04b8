#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""fpshow.exe at a console: wine, started in a pseudo-terminal, gives it a
console of its own, so the console half of the Windows platform layer runs
for real: the console found by its mode, output written at once, each line
read as typed, Ctrl-C arriving through the console control routine, and,
since the console is the program's alone (its process list counts one, as
after a double-click), the window held open at the end until Enter.

Usage: windows_console_session.py PATH_TO_FPSHOW_EXE WINE
"""
import os
import pty
import re
import select
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pty_reading import read_until  # noqa: E402

PROGRAM = None
WINE = None
CSI = re.compile(rb"\x1b\[([?0-9;]*)([A-Za-z])")


def screen_lines(raw):
    """The lines a terminal shows for these bytes. Wine's console draws with
    cursor moves (a blank as ESC[1C), so those are followed too."""
    lines, line, col = [], [], 0
    pos = 0
    while pos < len(raw):
        match = CSI.match(raw, pos)
        if match:
            pos = match.end()
            count = int(match.group(1)) if match.group(1).isdigit() else 1
            if match.group(2) == b"C":
                col += count
            elif match.group(2) == b"D":
                col = max(0, col - count)
            elif match.group(2) == b"K":
                del line[col:]
            continue
        ch = chr(raw[pos])
        pos += 1
        if ch == "\r":
            col = 0
        elif ch == "\n":
            lines.append("".join(line).rstrip())
            line, col = [], 0
        elif ch >= " ":
            line.extend(" " * (col + 1 - len(line)))
            line[col] = ch
            col += 1
    lines.append("".join(line).rstrip())
    return lines


class ConsoleSession:
    def __init__(self, stdout_path=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                if stdout_path is not None:
                    out = os.open(stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                    os.dup2(out, 1)
                os.execv(WINE, [WINE, PROGRAM])
            finally:
                os._exit(127)
        self.raw = b""

    def read_until(self, predicate, timeout=60.0):
        def lines(raw):
            return [line for line in screen_lines(raw) if line]
        self.raw, _ = read_until(self.fd, self.raw, lambda raw: predicate(lines(raw)), timeout,
                                 lines)

    def wait_prompts(self, count):
        self.read_until(lambda lines: sum(l.count("ENTER Y:") for l in lines) >= count)
        # Wine's console takes the terminal over (no echo, CR as Enter) only
        # once the read waits: keys typed before that would be echoed by the
        # terminal itself.
        time.sleep(0.5)

    def type(self, data):
        os.write(self.fd, data)

    def close_window(self):
        """The console is the program's alone, as after a double-click: at
        its end the program asks for Enter and waits for it."""
        self.read_until(lambda lines: lines and lines[-1] == HOLD)
        time.sleep(1.0)
        pid, _ = os.waitpid(self.pid, os.WNOHANG)
        if pid:
            raise AssertionError("the program ended without waiting for Enter")
        self.type(b"\r")

    def finish(self, timeout=30.0):
        """Reads what is left and returns the exit status."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    self.raw += os.read(self.fd, 4096)
                except OSError:
                    pass
            if pid:
                os.close(self.fd)
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError("program did not end; screen: %r" % self.screen())

    def screen(self):
        return [line for line in screen_lines(self.raw) if line]


HOLD = "Press Enter to close this window."
RECORDS_1_5 = [
    " e =    0   f = 1.100 0000 0000 0000 0000 0000 0000 0000",
    " IEEE FORMAT: 3FC00000",
    " PIC  FORMAT: 7F400000",
]


class WindowsConsole(unittest.TestCase):
    def test_lines_are_read_as_typed_and_records_written_at_once(self):
        s = ConsoleSession()
        # At a console output is not held back: the prompt shows before
        # anything is typed.
        s.wait_prompts(1)
        s.type(b"1.5\r")
        s.wait_prompts(2)
        s.type(b"abc\r")
        s.close_window()
        self.assertEqual(s.finish(), 1)
        self.assertEqual(s.screen(), [" ENTER Y: 1.5"] + RECORDS_1_5 +
                         [" ENTER Y: abc", "*ERR* IO-07 value is not a valid number", HOLD])

    def test_the_request_to_close_is_not_standard_output(self):
        # Standard output to a file, the console still the program's alone:
        # the file holds the dialogue's bytes and nothing else.
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "fpshow-console-%d.out" % os.getpid())
        try:
            s = ConsoleSession(stdout_path=path)
            time.sleep(3.0)
            s.type(b"1.5\r")
            time.sleep(1.0)
            s.type(b"abc\r")
            s.close_window()
            self.assertEqual(s.finish(), 1)
            with open(path, "rb") as f:
                self.assertEqual(f.read(),
                                 b" ENTER Y: " + "\r\n".join(RECORDS_1_5).encode() +
                                 b"\r\n ENTER Y: *ERR* IO-07 value is not a valid number\r\n")
        finally:
            if os.path.exists(path):
                os.remove(path)

    def test_ctrl_c_is_the_interrupt_key(self):
        s = ConsoleSession()
        s.wait_prompts(1)
        s.type(b"1.5\r")
        s.wait_prompts(2)
        s.type(b"\x03")
        time.sleep(1.0)
        # The break is noted while the read waits; the line that ends the
        # read is not analysed.
        s.type(b"2\r")
        s.close_window()
        self.assertEqual(s.finish(), 1)
        self.assertEqual(s.screen(), [" ENTER Y: 1.5"] + RECORDS_1_5 +
                         [" ENTER Y: 2", "*ERR* KO-05 break requested", HOLD])


if __name__ == "__main__":
    PROGRAM, WINE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
