#!/bin/sh
# Checks the release archive that scripts/package made, as its users get it:
# exactly the listed files, both binaries carrying the project's version and
# no path of a build tree, ticora.exe started from an unpacked folder with no
# device, and both examples built as C from the unpacked header and import
# libraries and run against the simulated keyboard.
#
# Usage: check_package.sh <archive> <version> <wineprefix> <windows build dir> <package_tests.exe>
# Without the archive the check is skipped (exit 77), unless
# TICORA_REQUIRE_PACKAGE is set, as scripts/test sets it.
set -eu
[ $# -eq 5 ] || { echo "usage: check_package.sh <archive> <version> <wineprefix> <build dir> <package_tests.exe>" >&2; exit 2; }
archive=$1 version=$2 prefix=$3 build=$4 probe=$5
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ ! -f "$archive" ]; then
  echo "no $archive: scripts/package makes it"
  [ -z "${TICORA_REQUIRE_PACKAGE:-}" ] || exit 1
  exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Output of a Windows program, without its CR line ends.
wine_run() {
  status=0
  "$root/scripts/wine-run" --prefix "$prefix" "$@" >"$work/output" || status=$?
  tr -d '\r' <"$work/output"
  return $status
}

work=$(mktemp -d "${TMPDIR:-/tmp}/ticora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "--- contents"
expected=$(
  for f in ticora.exe keyhive.dll README.txt keyhive.h keyhive.def libkeyhive.dll.a keyhive.lib; do echo "$f"; done
  for f in "$root"/scripts/demo/*.cfg; do basename "$f"; done
)
actual=$(cmake -E tar tf "$archive")
if [ "$(echo "$expected" | LC_ALL=C sort)" != "$(echo "$actual" | LC_ALL=C sort)" ]; then
  fail "the archive holds other files than the listed ones"
  echo "expected:"; echo "$expected" | LC_ALL=C sort; echo "found:"; echo "$actual" | LC_ALL=C sort
fi

program="$work/program"
kit="$work/kit"
mkdir -p "$program" "$kit"
(cd "$program" && cmake -E tar xf "$archive")
(cd "$kit" && cmake -E tar xf "$archive")

echo "--- version $version and no build paths"
for binary in ticora.exe keyhive.dll; do
  for text in "$version" "$version.0"; do
    strings -e l "$program/$binary" | grep -qxF "$text" || fail "$binary carries no version text $text"
  done
  if grep -qaF "$root/build" "$program/$binary"; then fail "$binary holds a path of a build tree"; fi
  if i686-w64-mingw32-objdump -h "$program/$binary" | grep -q '\.debug_'; then fail "$binary is not stripped"; fi
done
i686-w64-mingw32-objdump -p "$program/keyhive.dll" | grep -q '\] _usbOpenByID@4$' \
  || fail "keyhive.dll does not export _usbOpenByID@4"

echo "--- examples built as C from the unpacked kit"
cc=i686-w64-mingw32-gcc
for example in list_devices keyboard_display; do
  for lib in libkeyhive.dll.a keyhive.lib; do
    out="$kit/$example-${lib%%.*}.exe"
    $cc -std=c99 -Wall -Wextra -Werror -I"$kit" "$root/examples/$example.c" "$kit/$lib" -o "$out" \
      || fail "$example.c does not build against $lib"
  done
done

echo "--- package_tests: the program with no device, the example's reports at the keyboard"
env -u KEYHIVE_SIMULATE TICORA_PACKAGE_DIR="$program" TICORA_KEYBOARD_EXAMPLE="$kit/keyboard_display-libkeyhive.exe" \
  "$root/scripts/wine-run" --prefix "$prefix" "$probe" --gtest_color=no || fail "package_tests"

echo "--- examples against the simulated keyboard"
# A build that keeps the simulation in a module of its own has it sit
# beside the library only in test folders; the package never holds it.
sim_module=$(find "$build" -name keyhive_sim.dll -print | head -n 1)
[ -z "$sim_module" ] || cp "$sim_module" "$kit/"
for lib in libkeyhive keyhive; do
  listing=$(KEYHIVE_SIMULATE=keyboard wine_run "$kit/list_devices-$lib.exe") || fail "list_devices-$lib.exe failed"
  echo "$listing"
  echo "$listing" | grep -q '^0483:1000  release 2\.00  Keyhive Devices, Keyhive Keyboard, serial KB-000001$' \
    || fail "list_devices-$lib.exe does not list the simulated keyboard"
  shown=$(KEYHIVE_SIMULATE=keyboard wine_run "$kit/keyboard_display-$lib.exe") || fail "keyboard_display-$lib.exe failed"
  echo "$shown"
  [ "$(echo "$shown" | grep -c ' sent$')" -eq 4 ] || fail "keyboard_display-$lib.exe did not send all four"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "package checks passed"
