#!/bin/sh
# Makes keyhive.lib, the import library for Microsoft's linker, from the
# export list. Callers compiled by that toolchain reference "_name@n" and
# "__imp__name@n", and the DLL exports "_name@n" itself, so every import must
# be by that exact name (name type IMPORT_NAME). llvm-dlltool makes the right
# symbols from "name@n" but marks each import the MinGW way (IMPORT_NAME_NOPREFIX,
# which would have the loader look for "name@n"); this sets the name type of
# every short import member to IMPORT_NAME, a 3-bit field in byte 18 of each
# member's header, and changes nothing else.
#
# Usage: make_msvc_import_lib.sh <llvm-dlltool> <keyhive.def> <output.lib>
set -eu
dlltool=$1 def=$2 out=$3

list="$out.def"
{
  echo "LIBRARY keyhive.dll"
  echo "EXPORTS"
  sed -n 's/^_\([A-Za-z][A-Za-z]*@[0-9][0-9]*\) = .*$/\1/p' "$def"
} > "$list"
rm -f "$out"
"$dlltool" -m i386 -d "$list" -l "$out"

# Each short import member starts with Sig1 0, Sig2 0xFFFF, version 0 and
# the i386 machine 0x014C.
offsets=$(LC_ALL=C grep -obUaP '\x00\x00\xff\xff\x00\x00\x4c\x01' "$out" | cut -d: -f1)
count=0
for offset in $offsets; do
  at=$((offset + 18))
  info=$(od -An -tu1 -j "$at" -N1 "$out" | tr -d ' ')
  patched=$(( (info & 0xE3) | (1 << 2) ))
  printf "$(printf '\\%03o' "$patched")" | dd of="$out" bs=1 seek="$at" conv=notrunc status=none
  count=$((count + 1))
done
expected=$(grep -c . "$list")
# Two lines of the list are not exports.
if [ "$count" -ne $((expected - 2)) ]; then
  echo "make_msvc_import_lib: $count import members for $((expected - 2)) exports" >&2
  rm -f "$out"
  exit 1
fi
