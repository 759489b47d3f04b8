#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Derives the graph between the folders of src/ from the #include lines and
fails when it has a cycle or an edge that points up the layer order.

The order, bottom first, is the one the README's Architecture section gives;
a folder may include only folders listed before it. numeric and platform are
both at the bottom and include neither each other nor anything else.
Headers of an operating system (POSIX, Windows) belong to platform alone:
the layers above it build unchanged on every system."""
import pathlib
import re
import sys

ALLOWED = {
    "numeric": set(),
    "platform": set(),
    "failure": {"numeric", "platform"},
    "console": {"numeric", "platform", "failure"},
    "program": {"numeric", "platform", "failure", "console"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)
SYSTEM_HEADER = re.compile(
    r'^\s*#\s*include\s+<((?:sys|arpa|netinet)/[^>]+|unistd\.h|fcntl\.h|termios\.h|poll\.h'
    r'|signal\.h|csignal|pthread\.h|dirent\.h|windows\.h|io\.h|conio\.h|winsock2\.h)>',
    re.M | re.I)


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    edges = {}
    for path in sorted(src.rglob("*.[ch]pp")):
        folder = path.relative_to(src).parts[0]
        for target in INCLUDE.findall(path.read_text()):
            if target != folder:
                edges.setdefault((folder, target), []).append(str(path))
    bad = False
    for (folder, target), files in sorted(edges.items()):
        ok = folder in ALLOWED and target in ALLOWED[folder]
        print(f"{folder:>8} -> {target:<8} {len(files):3} include(s){'' if ok else '  NOT ALLOWED'}")
        if not ok:
            bad = True
            for f in files:
                print(f"           {f}")
    for path in sorted(src.rglob("*.[ch]pp")):
        folder = path.relative_to(src).parts[0]
        if folder == "platform":
            continue
        for header in SYSTEM_HEADER.findall(path.read_text()):
            print(f"{path}: includes <{header}>, a header of the operating system, above platform")
            bad = True
    unknown = {p.relative_to(src).parts[0] for p in src.rglob("*.[ch]pp")} - set(ALLOWED) - {"main.cpp"}
    if unknown:
        print("folders without a place in the layer order:", ", ".join(sorted(unknown)))
        bad = True
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
