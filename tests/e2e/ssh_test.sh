# The pack served over SSH by the distribution's own sshd, configured with
# the block docs/terminal.md documents (its user and path made this test's),
# on a loopback port with a host key of its own; played through ssh in tmux:
# the launcher, a game, the way back and Esc; then a connection dropped in
# the middle of a game. After each, no program of the pack is left running
# and the server has no session left.
source "$(dirname "$0")/e2e_lib.sh"

SSHD=/usr/sbin/sshd
for needed in "$SSHD" ssh ssh-keygen; do
    command -v "$needed" >/dev/null || { fail "no $needed (tools/setup.sh installs openssh-server)"; finish; }
done

prefix=$WORK/prefix
cmake --install "$BUILD" --prefix "$prefix" >/dev/null || { fail "cmake --install"; finish; }
installed="$prefix/bin/kombi"
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
user=$(id -un)

# The documented block: the fenced lines after "sshd_config.d/kombi.conf".
block=$(awk '/sshd_config.d\/kombi.conf/ { found = 1 } found && /^```$/ { if (inside) exit; inside = 1; next } inside' \
    "$source_dir/docs/terminal.md")
grep -q '^Match User kombi$' <<<"$block" && grep -q 'ForceCommand /usr/bin/kombi --demo' <<<"$block" ||
    { fail "no sshd_config block in docs/terminal.md"; finish; }
# The games' best lists go into this test's folder, not the user's own.
block=$(sed -e "s|^Match User kombi\$|Match User $user|" -e "s|/usr/bin/kombi|$installed|" \
    -e "s|^\( *SetEnv .*\)\$|\1 XDG_DATA_HOME=$WORK/data|" <<<"$block")
grep -q "XDG_DATA_HOME=$WORK/data" <<<"$block" || { fail "no SetEnv line in the documented block"; finish; }

ssh-keygen -q -t ed25519 -N '' -f "$WORK/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$WORK/player_key"
cp "$WORK/player_key.pub" "$WORK/authorized_keys"
# Privilege separation wants its empty directory (the package's service
# makes it at boot).
[ "$(id -u)" = 0 ] && mkdir -p /run/sshd

SSHD_PID=
stop_sshd() {
    [ -n "$SSHD_PID" ] && kill "$SSHD_PID" 2>/dev/null && wait "$SSHD_PID" 2>/dev/null
}
trap 'stop_sshd; cleanup' EXIT

# A free port: sshd is started on one port after another until it listens.
port=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    try=$((20000 + RANDOM % 40000))
    cat > "$WORK/sshd_config" <<CONFIG
Port $try
ListenAddress 127.0.0.1
HostKey $WORK/host_key
PidFile $WORK/sshd.pid
AuthorizedKeysFile $WORK/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
$block
CONFIG
    "$SSHD" -t -f "$WORK/sshd_config" || { fail "sshd does not take the configuration"; cat "$WORK/sshd_config"; finish; }
    "$SSHD" -D -e -f "$WORK/sshd_config" 2>"$WORK/sshd.log" &
    SSHD_PID=$!
    for _ in $(seq 100); do
        grep -q "Server listening on 127.0.0.1 port $try" "$WORK/sshd.log" && { port=$try; break; }
        kill -0 "$SSHD_PID" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$port" ] && break
    stop_sshd
    SSHD_PID=
done
[ -n "$port" ] || { fail "sshd did not start: $(cat "$WORK/sshd.log")"; finish; }
pass "sshd listens on 127.0.0.1:$port with the documented block"

player="ssh -t -F /dev/null -p $port -i '$WORK/player_key' -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR -o BatchMode=yes $user@127.0.0.1"

# The programs of the pack still running: their files are this test's.
pack_processes() {
    local exe pid
    for pid in /proc/[0-9]*; do
        exe=$(readlink "$pid/exe" 2>/dev/null) || continue
        [[ $exe == "$prefix"/* ]] && echo "${pid#/proc/} $exe"
    done
}
sessions_left() { pgrep -P "$SSHD_PID"; }
wait_until_gone() {
    local what=$1
    for _ in $(seq 200); do
        [ -z "$(pack_processes)" ] && [ -z "$(sessions_left)" ] && { pass "$what: nothing left running"; return; }
        sleep 0.05
    done
    fail "$what: left running: $(pack_processes) sessions: $(sessions_left)"
}

# --- the launcher, DÜKAT, the way back, Esc -----------------------------------
open_pane 80 25
run_program "$player"
wait_for_text '\[ Spiele \]' 15 && pass "the launcher's menu over SSH" || { fail "no menu over SSH"; pane_text; cat "$WORK/sshd.log"; finish; }
send Enter
wait_for_text 'Willkommen an der Börse!' 10 && pass "DÜKAT 7000 starts over SSH" || { fail "DÜKAT did not start"; pane_text; }
send x
wait_for_text 'Wie heißt du' 5 || fail "no name box"
send U t e Enter
wait_for_text 'Kaufen' 5 || fail "no stock exchange"
send Up Enter
wait_for_text 'Das Jahr jetzt beenden' 5 || fail "not asked before ending"
send Left Enter
wait_for_text 'Abrechnung' 5 || fail "no reckoning"
send Enter
wait_for_text 'Bestenliste' 5 || fail "no best list"
send Enter
wait_for_text 'Noch ein Spiel' 5 || fail "not asked for another game"
send Right Enter
wait_for_text 'Zurück zum Kombi-Pack' 5 || fail "no way back offered"
send Enter
wait_for_text '\[ Spiele \]' 10 && pass "the way back shows the launcher over SSH" || { fail "the way back did not reach the launcher"; pane_text; }
send Escape
if wait_for_exit 10 && [ "$(exit_status)" = 0 ]; then
    pass "Esc ends the session with status 0"
else
    fail "status $(exit_status) after Esc"
fi
wait_until_gone "after Esc"

# --- a connection dropped in the middle of a game -------------------------------
open_pane 80 25
run_program "$player"
wait_for_text '\[ Spiele \]' 15 || fail "no menu over SSH the second time"
send Enter
wait_for_text 'Willkommen an der Börse!' 10 || fail "DÜKAT did not start the second time"
[ -n "$(pack_processes)" ] && pass "the game runs on the server" || fail "no game running on the server"
# The player's ssh killed outright: its connection closes without a word.
kill -KILL "$(cat "$WORK/pid")"
wait_until_gone "after the connection dropped"

finish
