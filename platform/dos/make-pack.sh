#!/usr/bin/env bash
# Lays out the DOS pack as the launcher expects it, from the programs in the
# given folder: pack/KOMBI.COM and each game's program in its directory, named
# as DOS names it (upper case, code page 437: "dükat" is D, 9Ah, K, A, T).
# Then tells each program's size and what of its 64 KiB is left for heap and
# stack.
set -euo pipefail
dos_dir=$1
shift

# game -> its directory on DOS, where that is not the game's name upper-cased
declare -A directory_of=([duekat]=$'D\x9aKAT')

pack=$dos_dir/pack
rm -rf "$pack"
mkdir -p "$pack"
cp "$dos_dir/KOMBI.COM" "$pack/"
for game in "$@"; do
    directory=${directory_of[$game]:-${game^^}}
    mkdir -p "$pack/$directory"
    cp "$dos_dir/${game^^}.COM" "$pack/$directory/"
done

for program in KOMBI "${@^^}"; do
    size=$(stat -c %s "$dos_dir/$program.COM")
    heap_start=$(nm "$dos_dir/$program.elf" | awk '$3 == "__heap_start" { print $1 }')
    free=$((0xFFFC - 0x$heap_start))
    printf '%-11s %6d bytes, %5d bytes left for heap and stack\n' "$program.COM" "$size" "$free"
done
