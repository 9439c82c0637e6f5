#!/bin/sh
# The wine scripts must never remove a folder or file they were handed that
# they did not make themselves. Each case hands one a path it must refuse and
# checks that the path is still there, whole.
# Usage: script_safety_test.sh <scripts folder>
set -u
scripts=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/script-safety.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect <name> <expected exit status> <path that must survive> <command...>
expect() {
  name=$1 want=$2 keep=$3
  shift 3
  before=$(find "$keep" -type f -exec cksum {} + 2>/dev/null | sort)
  # A script that goes on to run wine where it should have refused is cut short.
  timeout 60 "$@" >"$work/out" 2>&1
  got=$?
  after=$(find "$keep" -type f -exec cksum {} + 2>/dev/null | sort)
  if [ "$got" -ne "$want" ] || [ -z "$before" ] || [ "$before" != "$after" ]; then
    echo "FAILED: $name (exit $got, wanted $want; path changed: $([ "$before" = "$after" ] && echo no || echo yes))"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

mkdir -p "$work/app"
printf 'MZ program' >"$work/app/program.exe"
mkdir -p "$work/folder/inner"
printf 'keep me' >"$work/folder/inner/file.txt"

# An emulator call without its prefix option, as an old setting would make it.
expect "wine-run with a program where the prefix option belongs" 2 "$work/app" \
  "$scripts/wine-run" "$work/app/program.exe" --gtest_list_tests
expect "wine-run with an empty prefix option" 2 "$work/app" \
  "$scripts/wine-run" --prefix "" "$work/app/program.exe"
# A folder that is no prefix of ours is left alone.
expect "wine-session init on a foreign folder" 1 "$work/folder" \
  "$scripts/wine-session" init "$work/folder"
expect "wine-session init on a program file" 1 "$work/app/program.exe" \
  "$scripts/wine-session" init "$work/app/program.exe"
expect "wine-run with a foreign folder as its prefix" 1 "$work/folder" \
  "$scripts/wine-run" --prefix "$work/folder" "$work/app/program.exe"
expect "wine-session with a missing argument" 2 "$work/app" \
  "$scripts/wine-session" init

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
