#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web zip with the web workflow (build-web/: the module and the
# page, their tests under node and in headless Chromium, cpack -G ZIP),
# lists it, and checks it: exactly the page's files, the module and the
# licence in one folder, and the page test passing on the files unpacked
# from the zip, opened from the file system.
#
#   tools/web-zip.sh
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "web-zip: $*" >&2; exit 1; }

# The browser steps have time limits of their own (tests/web/CMakeLists.txt);
# this one bounds the whole run, so that CI never waits on a browser.
timeout -k 10 1500 cmake --workflow --preset web </dev/null || fail "the web workflow failed"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
folder=fpshow-$version-web
zip=build-web/$folder.zip
[ -f "$zip" ] || fail "no $zip"
unzip -l "$zip"

work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-web-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
expected="$folder/LICENSE.txt $folder/fpshow-module.js $folder/fpshow-page.css $folder/fpshow-page.js $folder/fpshow-runner.js $folder/index.html"
found=$(cd "$work" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ' | sed 's/ $//')
[ "$found" = "$expected" ] || fail "the zip holds '$found', not '$expected'"

chromium=$(command -v chromium || command -v chromium-browser) || fail "no chromium (tools/install-deps installs it)"
timeout -k 10 300 node tests/web/page_check.mjs --site "$work/$folder" --native build-web/native/fpshow \
  --driver build-web/npm --chromium "$chromium" </dev/null || fail "the page from the zip failed its test"
echo "web-zip: $zip checked"
