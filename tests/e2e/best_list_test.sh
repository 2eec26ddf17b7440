# The best list on the terminal: VENDA played to its end keeps its result in
# $XDG_DATA_HOME/kombi/venda.lst, a new run shows it from the menu; a damaged
# list is told, set aside as it was and begun afresh; a folder that cannot be
# written is told and the game goes on.
source "$(dirname "$0")/e2e_lib.sh"

venda="$BUILD/games/venda"
data="$WORK/data/kombi"
list="$data/venda.lst"

# The welcome, a name, <Ende> and "Ja" (the question opens on "Nein"), the
# reckoning: the list then shows (or first the words about the file).
play_to_the_end() {
    local name=$1 runner=${2:-}
    open_pane 80 25
    run_program "$runner \"$venda\""
    wait_for_text 'Willkommen im Kontor' 10 || { fail "$name: no welcome"; return 1; }
    send x
    wait_for_text 'Wie heißt du' 5 || { fail "$name: no name box"; return 1; }
    send "$name" Enter
    wait_for_text '<Ende>' 5 || { fail "$name: no harbour"; return 1; }
    send Up Enter
    wait_for_text 'Das Spiel beenden' 5 || { fail "$name: not asked"; return 1; }
    send Left Enter
    wait_for_text 'Abrechnung' 5 || { fail "$name: no reckoning"; return 1; }
    send Enter
}

# Past the list: no to another game, no to the way back.
leave() {
    wait_for_text 'Noch ein Spiel' 5 || { fail "not asked for another game"; return 1; }
    send Right Enter
    wait_for_text 'Zurück zum Kombi-Pack' 5 && send Right Enter
    wait_for_exit 5 || fail "the game did not end"
}

play_to_the_end Ute
if wait_for_text ' 1\. Ute +800 Taler' 5; then
    pass "the list shows the result at the end"
else
    fail "no entry in the list at the end"
    pane_text
fi
send Enter
leave
grep -q '^800 [0-9-]* Ute$' "$list" && pass "venda.lst keeps the entry" || fail "venda.lst: $(cat "$list" 2>&1)"

# A restart shows it from the menu.
open_pane 80 25
run_program "\"$venda\""
wait_for_text 'Willkommen im Kontor' 10 && send x
wait_for_text 'Wie heißt du' 5 && send Enter
wait_for_text '<Ende>' 5 && send Down Down Down Enter
wait_for_text ' 1\. Ute' 5 && pass "a new run shows the list from the menu" || fail "the list did not survive a restart"
send Enter Down Enter Left Enter Enter Enter  # the bar stays on "Bestenliste": Down is <Ende>
leave

# A damaged list: told in words, set aside as it was, a fresh list begun.
printf 'kombi-bestenliste 1\n9412 2027-01-02 \033[2J\033]0;x\007%s\nende\n' "$(head -c 300 /dev/zero | tr '\0' A)" > "$list"
cp "$list" "$WORK/damaged"
play_to_the_end Vera
if wait_for_text 'Die Bestenliste war beschädigt' 5 && wait_for_text 'venda.bad beiseite' 1; then
    pass "a damaged list is told"
else
    fail "a damaged list was not told"
    pane_text
fi
send Enter
wait_for_text ' 1\. Vera' 5 && pass "a fresh list begins" || fail "no fresh list"
send Enter
leave
cmp -s "$WORK/damaged" "$data/venda.bad" && pass "the damaged list is kept aside as it was" ||
    fail "venda.bad differs from the damaged list"
[ "$(grep -c Taler "$list" 2>/dev/null)" = 0 ] && grep -q ' Vera$' "$list" && pass "the fresh list holds the new entry" ||
    fail "venda.lst after the damage: $(cat "$list")"

# A folder that cannot be written: told, and the game goes on. Root writes
# anywhere, so the game then runs as nobody.
runner=
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$WORK" "$WORK/data"
    chmod 644 "$list"
    runner="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
before=$(cat "$list")
chmod 555 "$data"
play_to_the_end Wim "$runner"
if wait_for_text 'ließ sich nicht speichern' 5 && wait_for_text 'schreibgeschützt' 1; then
    pass "a read-only folder is told"
else
    fail "a read-only folder was not told"
    pane_text
fi
send Enter
wait_for_text ' 2\. Wim' 5 && pass "the list still shows the result" || fail "no list after the refused write"
send Enter
leave
[ "$(cat "$list")" = "$before" ] && pass "the list on the read-only folder is as it was" || fail "the list changed"
chmod 755 "$data"
finish
