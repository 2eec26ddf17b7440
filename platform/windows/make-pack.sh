#!/usr/bin/env bash
# Lays out the Windows pack as the launcher expects it, from the programs of
# the cross build: pack/kombi.exe and each game's program in its directory
# ("dükat\duekat.exe", "venda\venda.exe"), then the pack as a zip beside it.
# Tells each program's size.
set -euo pipefail
build=$1
shift

# game -> its directory, where that is not the game's name
declare -A directory_of=([duekat]=dükat)

pack=$build/pack
rm -rf "$pack"
mkdir -p "$pack"
cp "$build/kombi.exe" "$pack/"
for game in "$@"; do
    directory=${directory_of[$game]:-$game}
    mkdir -p "$pack/$directory"
    cp "$build/games/$game.exe" "$pack/$directory/"
done

rm -f "$build/kombi-windows.zip"
(cd "$pack" && cmake -E tar cf ../kombi-windows.zip --format=zip -- *)

for program in kombi.exe "${@/%/.exe}"; do
    file=$(find "$pack" -name "$program" -print -quit)
    printf '%-11s %8d bytes\n' "$program" "$(stat -c %s "$file")"
done
printf '%-11s %8d bytes\n' kombi-windows.zip "$(stat -c %s "$build/kombi-windows.zip")"
