#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows zip with mingw-w64 (build-windows-package/, cpack -G
# ZIP; link-time optimisation, no profile), lists it, and checks it:
# exactly fpshow.exe, LICENSE.txt, README.txt and the manual in one folder,
# the manual and README.txt in Windows terms, the version resource; the program
# needs no DLL beyond those every Windows has; and, when wine is installed,
# the tests of the Windows platform layer (tests/platform: pipes, files, the
# control routine, a console session) pass and the program unpacked from
# the zip writes the same bytes and exit status as the native build for a
# short input.
#
#   tools/windows-zip.sh [--native BIN]
set -euo pipefail
cd "$(dirname "$0")/.."
native_bin=build/fpshow
[ "${1:-}" != --native ] || native_bin=$2

fail() { echo "windows-zip: $*" >&2; exit 1; }

# The release build's optimisation as far as a cross build takes it: the
# link-time optimisation of the release-pgo preset, without its profile,
# whose training run cannot run on the build machine.
build="build-windows-package"
cmake -S . -B $build -G Ninja --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DFPSHOW_WERROR=ON -DFPSHOW_LTO=ON \
  -DFPSHOW_PGO=OFF >/dev/null
cmake --build $build >/dev/null
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
if [ -x "$wine" ]; then
  ctest --test-dir $build --output-on-failure || fail "the Windows platform test failed"
fi
(cd $build && cpack -G ZIP >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $build/CMakeCache.txt)
folder=fpshow-$version-windows-x86_64
zip=$build/$folder.zip
[ -f "$zip" ] || fail "no $zip"
unzip -l "$zip"

work=$(mktemp -d "${TMPDIR:-/tmp}/fpshow-windows-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
expected=$(printf '%s\n' LICENSE.txt README.txt fpshow.exe fpshow.html fpshow.txt)
command -v mandoc >/dev/null || expected=$(grep -v html <<<"$expected")
found=$(cd "$work" && find . -type f | sed "s|^\./$folder/||" | sort)
[ "$found" = "$expected" ] || fail "the zip holds"$'\n'"$found"$'\n'"instead of"$'\n'"$expected"
grep -q 'show how a decimal number is held' "$work/$folder/fpshow.txt" ||
  fail "fpshow.txt is not the manual"
grep -q $'\b' "$work/$folder/fpshow.txt" && fail "fpshow.txt keeps overstruck letters"
# The manual and README.txt speak of Windows: its prompts, keys and exit
# status, none of the Linux shell's; both have CR LF line ends.
# (The text with its lines joined: the manual is filled to its width.)
manual=$(tr -s ' \r\n' '   ' <"$work/$folder/fpshow.txt")
for text in 'C:\fpshow> fpshow' '%ERRORLEVEL%' '$LASTEXITCODE' 'Get-Content' 'Ctrl-Z then Enter' \
            'Press Enter to close this window.'; do
  grep -qF -- "$text" <<<"$manual" || fail "fpshow.txt does not say '$text'"
done
for text in 'Ctrl-D' 'PIPESTATUS' 'tr -d' '$ fpshow' 'SIGINT' 'man fpshow'; do
  ! grep -qF -- "$text" "$work/$folder/fpshow.txt" || fail "fpshow.txt still says '$text'"
done
for text in "fpshow $version for Windows" 'Ctrl-Z then Enter' '%ERRORLEVEL%' '$LASTEXITCODE' \
            'type numbers.txt | fpshow' 'Get-Content numbers.txt' 'CR LF'; do
  grep -qF -- "$text" "$work/$folder/README.txt" || fail "README.txt does not say '$text'"
done
for file in fpshow.txt README.txt; do
  [ "$(grep -c $'\r$' "$work/$folder/$file")" = "$(wc -l <"$work/$folder/$file")" ] ||
    fail "$file has lines that do not end with CR LF"
done

# The version resource: product, version and licence, as Explorer shows them.
resource=$(x86_64-w64-mingw32-objdump -s -j .rsrc "$work/$folder/fpshow.exe" >/dev/null &&
           strings -el "$work/$folder/fpshow.exe" | tr '\n' '|')
for text in "ProductName|fpshow|" "ProductVersion|$version|" "FileVersion|$version|" "License MIT"; do
  grep -qF -- "$text" <<<"$resource" || fail "the version resource has no '$text'"
done

dlls=$(x86_64-w64-mingw32-objdump -p "$work/$folder/fpshow.exe" | sed -n 's/^\s*DLL Name: //p' |
       tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
[ "$dlls" = "kernel32.dll msvcrt.dll " ] || fail "fpshow.exe needs $dlls"
echo "fpshow.exe imports: $dlls"

if [ -x "$wine" ]; then
  export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  printf '1.5\n-0.1\nabc\n' >"$work/input"
  "$wine" "$work/$folder/fpshow.exe" <"$work/input" >"$work/windows.out" 2>/dev/null &&
    windows_rc=0 || windows_rc=$?
  "$native_bin" <"$work/input" >"$work/native.out" && native_rc=0 || native_rc=$?
  cmp "$work/native.out" "$work/windows.out" || fail "the zip's program writes other bytes"
  [ "$windows_rc" = "$native_rc" ] || fail "exit status $windows_rc under wine, $native_rc native"
  echo "fpshow.exe from the zip under wine: same output and exit status ($native_rc) as $native_bin"
fi
echo "windows-zip: $zip checked"
