# SPDX-License-Identifier: MIT
"""Reading what a program under a pseudo-terminal writes, for the session
tests: one loop for every session, which says what it waits for."""
import os
import select
import time


def read_until(fd, raw, done, timeout, describe):
    """Reads fd onto raw until done(raw) holds or the other end closes.
    Returns (raw, ended); ended when the other end closed first. Raises
    AssertionError, with describe(raw), when timeout seconds pass first."""
    end = time.monotonic() + timeout
    while not done(raw):
        left = end - time.monotonic()
        if left <= 0:
            raise AssertionError("timed out; screen so far: %r" % describe(raw))
        if select.select([fd], [], [], left)[0]:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                return raw, True
            raw += chunk
    return raw, False
