#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""fpshow in a real pseudo-terminal, used as a person at a terminal uses it.

Usage: terminal_session.py PATH_TO_FPSHOW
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

PROGRAM = None
RECORDS_1_5 = [
    " e =    0   f = 1.100 0000 0000 0000 0000 0000 0000 0000",
    " IEEE FORMAT: 3FC00000",
    " PIC  FORMAT: 7F400000",
]


def screen_lines(raw):
    """The text a terminal shows for these bytes: CR returns to column 0,
    LF goes to the next line, other characters overwrite."""
    lines, line, col = [], [], 0
    for ch in raw.decode("latin-1"):
        if ch == "\r":
            col = 0
        elif ch == "\n":
            lines.append("".join(line).rstrip())
            line, col = [], 0
        else:
            if col < len(line):
                line[col] = ch
            else:
                line.extend(" " * (col - len(line)))
                line.append(ch)
            col += 1
    lines.append("".join(line))
    return lines


# LeakSanitizer cannot run under strace; a sanitizer build is traced without it.
TRACED_ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")


class Session:
    def __init__(self, argv, env=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.execve(argv[0], argv, env if env is not None else os.environ)
            finally:
                os._exit(127)
        self.raw = b""

    def read_until(self, predicate, timeout=10.0):
        self.raw, _ = read_until(self.fd, self.raw, predicate, timeout, lambda raw: raw)
        return self.raw

    def wait_prompts(self, count):
        self.read_until(lambda raw: raw.count(b" ENTER Y: ") >= count)

    def type(self, data):
        os.write(self.fd, data)

    def wait_blocked_in_read(self, timeout=5.0):
        """Waits until the program sleeps in a read of its terminal, so that a
        key typed now reaches the read rather than the statement before it.
        Where the kernel does not tell, a short wait stands in."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            try:
                with open("/proc/%d/stat" % self.pid) as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
                with open("/proc/%d/syscall" % self.pid) as f:
                    call = f.read().split()[0]
            except (OSError, IndexError):
                time.sleep(0.2)
                return
            # 0 is read on x86-64; elsewhere the sleeping state alone tells.
            if state == "S" and (call == "0" or os.uname().machine != "x86_64"):
                return
            time.sleep(0.005)
        raise AssertionError("program never waited in a read; screen: %r" % self.raw)

    def finish(self, timeout=10.0):
        """Reads what is left and returns the exit status."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                    self.raw += chunk
                except OSError:
                    pass
            if pid:
                self.drain()
                os.close(self.fd)
                self.assert_not_signalled(status)
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError("program did not end; screen: %r" % self.raw)

    def drain(self):
        while True:
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if not ready:
                return
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.raw += chunk

    @staticmethod
    def assert_not_signalled(status):
        if os.WIFSIGNALED(status):
            raise AssertionError("ended by signal %d" % os.WTERMSIG(status))

    def screen(self):
        return screen_lines(self.raw)


class TerminalDialogue(unittest.TestCase):
    def test_prompt_is_on_screen_before_anything_is_typed(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        self.assertEqual(s.raw, b" ENTER Y: ")
        s.type(b"\x04")
        s.finish()

    def test_typed_line_is_echoed_and_records_follow_on_new_lines(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        s.type(b"1.5\r")
        s.wait_prompts(2)
        s.type(b"-0.1\r")
        s.wait_prompts(3)
        s.type(b"\x04")
        self.assertEqual(s.finish(), 0)
        self.assertEqual(s.screen(), [
            " ENTER Y: 1.5",
            *RECORDS_1_5,
            " ENTER Y: -0.1",
            " e =   -4   f = 1.100 1100 1100 1100 1100 1100 1100 1100",
            " IEEE FORMAT: BDCCCCCD",
            " PIC  FORMAT: 7BCCCCCD",
            " ENTER Y: *ERR* IO-09 end of file",
            "",
        ])

    def test_end_of_input_at_the_start_of_a_line(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        s.type(b"\x04")
        self.assertEqual(s.finish(), 0)
        self.assertEqual(s.screen(), [" ENTER Y: *ERR* IO-09 end of file", ""])

    def test_literal_ctrl_z_ends_the_input(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        s.type(b"1.5\x16\x1a\r")  # Ctrl-V Ctrl-Z: the byte 0x1A itself
        self.assertEqual(s.finish(), 0)
        screen = s.screen()
        self.assertEqual(screen[-2], "*ERR* IO-09 end of file")
        self.assertNotIn("IEEE", "".join(screen))

    def test_break_while_waiting_ends_the_read(self):
        for key in (b"\x03", b"\x1c"):  # Ctrl-C, Ctrl-\\
            with self.subTest(key=key):
                s = Session([PROGRAM])
                s.wait_prompts(1)
                s.type(b"1.")  # a line begun; the terminal drops it with the break
                s.type(key)
                # Nothing more is typed: the break alone ends the wait.
                self.assertEqual(s.finish(), 1)
                screen = s.screen()
                self.assertEqual(screen[-1], "")
                self.assertTrue(screen[-2].endswith("*ERR* KO-05 break requested"), screen)
                self.assertEqual(screen[0][:10], " ENTER Y: ")
                self.assertNotIn("IEEE", "".join(screen))

    def test_break_during_a_turn_after_a_value(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        s.type(b"1.5\r")
        s.wait_prompts(2)
        s.type(b"\x03")
        self.assertEqual(s.finish(), 1)
        screen = s.screen()
        self.assertEqual(screen[1:4], RECORDS_1_5)
        self.assertTrue(screen[-2].endswith("*ERR* KO-05 break requested"), screen)

    def test_prompt_shows_through_a_pipe(self):
        """Standard input at the terminal, standard output into a pipe, as in
        fpshow | tee log: each prompt arrives before anything is typed."""
        master, slave = pty.openpty()
        out_r, out_w = os.pipe()
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                os.dup2(slave, 0)
                os.dup2(out_w, 1)
                os.execv(PROGRAM, [PROGRAM])
            finally:
                os._exit(127)
        os.close(slave)
        os.close(out_w)
        got = b""

        def read_until(wanted):
            nonlocal got
            end = time.monotonic() + 10
            while got.count(b" ENTER Y: ") < wanted:
                ready, _, _ = select.select([out_r], [], [], max(0, end - time.monotonic()))
                if not ready:
                    raise AssertionError("no prompt through the pipe; so far %r" % got)
                chunk = os.read(out_r, 4096)
                if not chunk:
                    break
                got += chunk

        try:
            read_until(1)
            self.assertEqual(got, b" ENTER Y: ")
            os.write(master, b"1.5\r")
            read_until(2)
            self.assertEqual(got, b" ENTER Y: " + ("\r\n".join(RECORDS_1_5) + "\r\n ENTER Y: ").encode())
            os.write(master, b"\x04")
            _, status = os.waitpid(pid, 0)
            got += os.read(out_r, 4096)
        finally:
            os.close(master)
            os.close(out_r)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        self.assertTrue(got.endswith(b" ENTER Y: *ERR* IO-09 end of file\r\n"), got)

    def test_break_in_a_line_format_ends_the_run_with_an_error_line(self):
        s = Session([PROGRAM, "--format=json"])
        s.type(b"1.5\r")
        s.read_until(lambda raw: b'"type":"value"' in raw)
        s.wait_blocked_in_read()
        # The break alone ends the read of the second line: nothing more is
        # read, and the error line names the line that was being read.
        s.type(b"\x03")
        self.assertEqual(s.finish(), 1)
        objects = [line[line.index("{"):] for line in s.screen() if "{" in line]
        self.assertEqual(len(objects), 2, s.screen())
        self.assertIn('"input":"1.5"', objects[0])
        self.assertIn('"line":2,', objects[1])
        self.assertIn('"label":"KO-05","message":"break requested"', objects[1])

    def test_runs_without_prompts_say_what_they_read_before_waiting(self):
        for argv, subject in (([PROGRAM, "-x"], b"numbers"), ([PROGRAM, "-d"], b"hexadecimal words")):
            s = Session(argv)
            s.wait_blocked_in_read()
            s.read_until(lambda raw: raw.endswith(b"\n"))
            self.assertEqual(s.raw, b"fpshow: reading " + subject + b" from the terminal, one a line; "
                             b"Ctrl-D at the start of a line ends them\r\n")
            s.type(b"\x04")
            self.assertEqual(s.finish(), 0)

    def test_long_line_is_read_in_pieces_of_1024(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        s.type(b"2" + b" " * 1023 + b"3" + b" " * 75 + b"\r")
        s.wait_prompts(3)
        s.type(b"\x04")
        self.assertEqual(s.finish(), 0)
        text = "\n".join(s.screen())
        self.assertIn(" IEEE FORMAT: 40000000", text)   # 2, from the first 1024 characters
        self.assertIn(" IEEE FORMAT: 40400000", text)   # 3, from the rest of the line
        self.assertEqual(text.count("ENTER Y:"), 3)

    def test_malformed_line_is_reported_after_the_echo(self):
        s = Session([PROGRAM])
        s.wait_prompts(1)
        s.type(b"abc\r")
        self.assertEqual(s.finish(), 1)
        self.assertEqual(s.screen(), [" ENTER Y: abc", "*ERR* IO-07 value is not a valid number", ""])


@unittest.skipUnless(shutil.which("strace"), "strace is not installed")
class WriteRequests(unittest.TestCase):
    """On a terminal every record is on the screen when it is written, in two
    requests (its characters, then CR LF); redirected output goes out in
    128-byte requests."""

    @staticmethod
    def traced_writes(log_path):
        requests = []
        with open(log_path, encoding="latin-1") as log:
            for line in log:
                m = re.match(r'(?:\d+\s+)?(write|read)\(([01]), "(.*)"(?:\.\.\.)?, (\d+)\)\s+= (-?\d+)', line)
                if m:
                    text = m.group(3).encode("latin-1").decode("unicode_escape")
                    requests.append((m.group(1), int(m.group(2)), text, int(m.group(5))))
        return requests

    def test_terminal_record_is_two_requests(self):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "trace")
            s = Session([shutil.which("strace"), "-qq", "-e", "trace=read,write", "-e", "signal=none",
                         "-s", "200", "-o", log, PROGRAM], env=TRACED_ENV)
            s.wait_prompts(1)
            s.type(b"1.5\r")
            s.wait_prompts(2)
            s.type(b"\x04")
            self.assertEqual(s.finish(), 0)
            requests = [(kind, text) for kind, fd, text, _ in self.traced_writes(log)
                        if (kind, fd) in (("write", 1), ("read", 0))]
        self.assertEqual(requests, [
            ("write", " ENTER Y: "),
            ("read", "1.5\n"),
            ("write", RECORDS_1_5[0]), ("write", "\r\n"),
            ("write", RECORDS_1_5[1]), ("write", "\r\n"),
            ("write", RECORDS_1_5[2]), ("write", "\r\n"),
            ("write", " ENTER Y: "),
            ("read", ""),
            ("write", "*ERR* IO-09 end of file"), ("write", "\r\n"),
        ])

    def test_redirected_output_goes_out_in_128_byte_requests(self):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "trace")
            source = os.path.join(tmp, "in")
            with open(source, "w") as f:
                f.write("1.5\n" * 10)
            with open(source) as stdin, open(os.path.join(tmp, "out"), "w") as stdout:
                pid = os.fork()
                if pid == 0:
                    os.dup2(stdin.fileno(), 0)
                    os.dup2(stdout.fileno(), 1)
                    os.execve(shutil.which("strace"), ["strace", "-qq", "-e", "trace=write", "-o", log, PROGRAM],
                              TRACED_ENV)
                _, status = os.waitpid(pid, 0)
            self.assertEqual(os.waitstatus_to_exitcode(status), 0)
            sizes = [result for kind, fd, _, result in self.traced_writes(log) if fd == 1]
        # 10 turns of 10 + 56 + 2 + 22 + 2 + 22 + 2 bytes, then the last prompt.
        dialogue = 10 * 116 + 10
        self.assertEqual(sizes[:dialogue // 128], [128] * (dialogue // 128))
        self.assertEqual(sizes[dialogue // 128:], [dialogue % 128, len("*ERR* IO-09 end of file"), 2])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
