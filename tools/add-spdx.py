#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts the licence line at the top of every source file that lacks it (after
a #! line), in the file's own comment form. Run from the repository root;
`--check` only lists the files that lack it and fails if there are any."""
import subprocess
import sys

LINE = "SPDX-License-Identifier: MIT"
SLASHES = (".cpp", ".hpp")
HASHES = (".sh", ".py", ".cmake", ".awk", "CMakeLists.txt", ".ci/run", "tools/install-deps", ".bash",
          "packaging/lintian-overrides")
MAN = (".1",)


def comment_for(path):
    if path.endswith(SLASHES):
        return "// " + LINE + "\n"
    if path.endswith(HASHES) or path in HASHES:
        return "# " + LINE + "\n"
    if path.endswith(MAN):
        return '.\\" ' + LINE + "\n"
    return None


def main():
    check = "--check" in sys.argv
    files = subprocess.run(["git", "ls-files"], capture_output=True, text=True, check=True).stdout.split()
    lacking = []
    for path in files:
        comment = comment_for(path)
        if comment is None:
            continue
        text = open(path, encoding="utf-8").read()
        if LINE in "\n".join(text.splitlines()[:3]):
            continue
        lacking.append(path)
        if check:
            continue
        if text.startswith("#!"):
            first, _, rest = text.partition("\n")
            text = first + "\n" + comment + rest
        else:
            text = comment + text
        open(path, "w", encoding="utf-8").write(text)
    for path in lacking:
        print(("lacks the licence line: " if check else "added: ") + path)
    sys.exit(1 if check and lacking else 0)


if __name__ == "__main__":
    main()
