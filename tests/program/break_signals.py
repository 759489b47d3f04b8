#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Ctrl-C sent at random moments into long redirected runs: every one must
end its run with the break report and status 1, after whole records only.

Usage: break_signals.py PATH_TO_FPSHOW [RUNS]
"""
import concurrent.futures
import os
import re
import random
import select
import signal
import subprocess
import sys
import tempfile
import time

BREAK_REPORT = b"*ERR* KO-05 break requested\r\n"
PROMPT = b" ENTER Y: "
LINES = 1_000_000
# Far below the time the whole input takes (about a second), so that every
# signal lands inside the run.
MOST_DELAY = 0.06


def run_once(program, source, full, tmp, seed):
    rng = random.Random(seed)
    # Output to a file, not a pipe: the run is then never held up by its
    # reader, and the signal lands in computation as often as in a write.
    out_path = os.path.join(tmp, "out%d" % seed)
    with open(source, "rb") as stdin, open(out_path, "wb") as stdout:
        proc = subprocess.Popen([program], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)
    # The first output shows that the handlers are in place.
    started = time.monotonic()
    while os.path.getsize(out_path) == 0 and proc.poll() is None:
        if time.monotonic() - started > 20:
            break
        time.sleep(0.0005)
    time.sleep(rng.uniform(0, MOST_DELAY))
    proc.send_signal(signal.SIGINT)
    try:
        _, err = proc.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        return "run did not end after the break"
    with open(out_path, "rb") as f:
        out = f.read()
    os.unlink(out_path)
    if proc.returncode != 1:
        return "status %d, last bytes %r, error %r" % (proc.returncode, out[-60:], err)
    if not out.endswith(BREAK_REPORT) or out.count(b"*ERR*") != 1:
        return "output ends %r" % out[-80:]
    shown = out[:-len(BREAK_REPORT)]
    if not full.startswith(shown):
        return "output differs from the dialogue before the break"
    # The report follows a whole record: a prompt or a line end.
    if not (shown.endswith(PROMPT) or shown.endswith(b"\r\n")):
        return "report inside a record: %r" % shown[-40:]
    # Output to a file: the end is copied to standard error with its line.
    if not re.fullmatch(rb"fpshow: line [1-9][0-9]*: \*ERR\* KO-05 break requested\n", err):
        return "standard error: %r" % err
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "numbers")
        with open(source, "w") as f:
            f.writelines("%d.%d\n" % (i, i % 97) for i in range(1, LINES + 1))
        with open(source, "rb") as stdin:
            full = subprocess.run([program], stdin=stdin, stdout=subprocess.PIPE, check=False).stdout
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            results = list(pool.map(lambda seed: run_once(program, source, full, tmp, seed), range(runs)))
    failures = [(seed, why) for seed, why in enumerate(results) if why]
    for seed, why in failures[:10]:
        print("run %d: %s" % (seed, why))
    print("%d SIGINTs sent, %d reported as KO-05 with status 1" % (runs, runs - len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
