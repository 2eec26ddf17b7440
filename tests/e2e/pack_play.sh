# The pack played as a player plays it, with the real games, for the tests
# that source it after e2e_lib.sh: they give pane_text (the screen as text)
# and send (tmux's key names, or text).

# The play folder with the real games and the launcher beside them, where a
# game goes back to it.
make_pack_folder() {
    make_play_folder
    ln -sf "$BUILD/games/duekat" "$PLAY/dükat/duekat"
    ln -sf "$BUILD/games/venda" "$PLAY/venda/venda"
    ln -sf "$KOMBI" "$PLAY/kombi"
}

# Waits for the words, and says which step did not come.
step() {  # what pattern
    wait_for_text "$2" 10 && return 0
    fail "$1: '$2' did not show"
    pane_text
    return 1
}

# A game started from the launcher, to its first screen of play.
into_game() {  # what name first-screen
    step "$1" "Eine Taste, und es geht los" && send x
    step "$1" "Dein Name:" && send "$2" Enter
    step "$1" "$3"
}

# A game to its end and back: the closing boxes until "Noch ein Spiel?",
# Nein, and Ja to the way back.
back_from_game() {  # what
    local deadline box
    deadline=$(deadline_in 15)
    until pane_text | grep -q "Noch ein Spiel"; do
        [ "$(date +%s%N)" -ge "$deadline" ] && break
        # A box of news or the closing account: Enter closes it, once.
        box=$(pane_text | grep -o "\[ [[:alnum:]äöüßÄÖÜ ]* \]" | grep -v "\[ \(Depot\|Kontor\|Börse\|Hafen\) \]" | head -n 1)
        if [ -n "$box" ]; then
            send Enter
            while pane_text | grep -qF -- "$box" && [ "$(date +%s%N)" -lt "$deadline" ]; do sleep 0.05; done
        fi
        sleep 0.1
    done
    step "$1, to its end" "Noch ein Spiel" && pass "$1 played to its end"
    send Right Enter
    step "$1" "Zurück zum Kombi-Pack" && send Enter
}

# DÜKAT's message of the market, where one shows: closed.
close_news() {
    local deadline
    deadline=$(deadline_in 5)
    pane_text | grep -q "Börsennachricht" || return 0
    send Enter
    while pane_text | grep -q "Börsennachricht" && [ "$(date +%s%N)" -lt "$deadline" ]; do sleep 0.05; done
}

# The launcher's menu, the bar on DÜKAT as at every start.
at_launcher() {  # what
    step "$1" "DÜKAT 7000 : Ein Aktienspiel" && step "$1" "<Ende>"
}

# From the launcher's menu: DÜKAT through every month of its year to its
# end, the way back, VENDA ended at once, the way back; then the menu again.
play_the_pack() {  # what
    local month deadline
    at_launcher "$1: the launcher" || return
    send Enter
    if into_game "$1: DÜKAT" Anna "Monat 1 von 12"; then
        send Down Down Enter  # Nächster Monat, every month until the year is over
        for month in 2 3 4 5 6 7 8 9 10 11 12; do
            deadline=$(deadline_in 10)
            until pane_text | grep -q "Monat $month von 12\|Ende des Jahres"; do
                [ "$(date +%s%N)" -ge "$deadline" ] && break
                pane_text | grep -q "Börsennachricht" && send Enter  # news of the market between two months
                sleep 0.1
            done
            pane_text | grep -q "Monat $month von 12" || break
            wait_for_text "Nächster Monat" 5 && send Enter
        done
        back_from_game "$1: DÜKAT"
    fi
    at_launcher "$1: back from DÜKAT" && pass "$1: back in the launcher from DÜKAT"
    send Down Enter
    if into_game "$1: VENDA" Bob "Tag 1 von 60"; then
        send Escape
        step "$1: VENDA" "Das Spiel beenden" && send Left Enter
        back_from_game "$1: VENDA"
    fi
    at_launcher "$1: back from VENDA" && pass "$1: back in the launcher from VENDA"
}

# After a click on DÜKAT's "Nächster Monat": the next month comes (or first a
# message of the market), then the year is ended at once and the way back
# taken.
next_month_then_end() {  # what
    wait_for_text "Monat 2 von 12|Börsennachricht" 5 && pass "$1: a right click on 'Nächster Monat' chooses it" \
        || fail "$1: the click missed 'Nächster Monat'"
    close_news
    step "$1: DÜKAT" "Monat 2 von 12" && send Escape
    step "$1: DÜKAT" "Das Jahr jetzt beenden" && send Left Enter
    back_from_game "$1: DÜKAT"
}

# From the launcher's menu, the bar on DÜKAT: <Ende>, and the pack's status 0.
end_the_pack() {  # what
    send Up Enter  # the bar wrapping round to <Ende>
    wait_for_exit 10 || fail "$1: <Ende> did not end the pack"
    [ "$(exit_status)" = 0 ] && pass "$1: <Ende> ends with status 0" || fail "$1: status $(exit_status)"
}
