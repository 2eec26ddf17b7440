#!/usr/bin/env bash
# Starts the launcher in a play folder beside the build: the two game
# directories "dükat" and "venda", each with its game program, as the
# launcher expects them in its current directory, and the launcher itself
# beside them, where a game that ends goes back to it.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
play="$build/play"
mkdir -p "$play/dükat" "$play/venda"

install_game() {  # directory, program name, built game or stand-in text
  local dir=$1 name=$2 built=$build/games/$2
  if [[ -x $built ]]; then
    ln -sf "$built" "$play/$dir/$name"
  else
    cat >"$play/$dir/$name" <<STANDIN
#!/bin/sh
printf '\n  %s started in %s\n  (a stand-in for the game). Press Enter.\n' "$name" "\$(pwd)"
read -r _
STANDIN
    chmod +x "$play/$dir/$name"
  fi
}
install_game "dükat" duekat
install_game venda venda

ln -sf "$build/kombi" "$play/kombi"
cd "$play"
exec ./kombi
