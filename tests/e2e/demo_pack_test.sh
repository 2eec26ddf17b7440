# The installed launcher started anywhere but in its pack: `kombi --demo`
# finds the demo pack installed with it and starts DÜKAT 7000 from there
# (plain `kombi` in the same place ends with error 76, as it must, and
# says that `kombi --demo` plays the installed pack); the
# game's way back finds the pack's launcher, whose menu shows again. Without
# an installed pack --demo says where it looked and ends with status 76. The
# installation holds the manual page, and the libraries in Debian's
# multiarch directory.
source "$(dirname "$0")/e2e_lib.sh"

prefix=$WORK/prefix
cmake --install "$BUILD" --prefix "$prefix" >/dev/null || { fail "cmake --install"; finish; }
[ -x "$prefix/lib/kombi/pack/dükat/duekat" ] || { fail "no demo pack in $prefix/lib/kombi/pack"; finish; }
installed="$prefix/bin/kombi"

# The manual page, and the libraries where the tree was configured to put
# them: the multiarch directory where the compiler has one.
if [ -f "$prefix/share/man/man1/kombi.1.gz" ] && zcat "$prefix/share/man/man1/kombi.1.gz" | grep -q -- '^\.B \\-\\-demo'; then
    pass "the manual page kombi.1 is installed and tells --demo"
else
    fail "no manual page share/man/man1/kombi.1.gz telling --demo"
fi
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
if [ -f "$prefix/$libdir/libkombi.a" ] && [ -f "$prefix/$libdir/pkgconfig/kombi.pc" ]; then
    pass "the libraries and pkg-config files are in $libdir"
else
    fail "no libkombi.a and kombi.pc in $libdir: $(cd "$prefix" && find lib -name 'libkombi.a' -o -name kombi.pc)"
fi
# A tree configured afresh puts them in the multiarch directory.
arch=$(c++ -print-multiarch 2>/dev/null)
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
cmake -S "$source_dir" -B "$WORK/fresh" -DKOMBI_TESTS=OFF -DKOMBI_BENCH=OFF >/dev/null 2>&1
fresh=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$WORK/fresh/CMakeCache.txt")
if [ "$fresh" = "lib${arch:+/$arch}" ]; then
    pass "a fresh tree installs its libraries into $fresh"
else
    fail "a fresh tree installs its libraries into '$fresh', not lib${arch:+/$arch}"
fi

open_pane 80 25
run_program "\"$installed\""
wait_for_text '\[ Spiele \]' 5 || fail "plain kombi: no menu"
send Enter
if wait_for_exit 5 && [ "$(exit_status)" = 76 ]; then
    pass "plain kombi outside a pack: error 76"
else
    fail "plain kombi outside a pack: status $(exit_status)"
fi
if pane_text | grep -qF 'kombi: no game pack here; "kombi --demo" plays the pack installed with kombi'; then
    pass "plain kombi outside a pack: the words name kombi --demo"
else
    fail "plain kombi outside a pack: no word of kombi --demo"
    pane_text
fi

open_pane 80 25
run_program "\"$installed\" --demo"
wait_for_text '\[ Spiele \]' 5 || fail "--demo: no menu"
send Enter
if wait_for_text 'Willkommen an der Börse!' 5; then
    pass "--demo: DÜKAT 7000 starts from the installed pack"
else
    fail "--demo: DÜKAT 7000 did not start"
    pane_text
fi
# The welcome's key, a name, <Ende> and yes, the reckoning, no to another
# game, yes to the way back: the pack's launcher.
send x
wait_for_text 'Wie heißt du' 5 || fail "--demo: no name box"
send U t e Enter
wait_for_text 'Kaufen' 5 || fail "--demo: no stock exchange"
send Up Enter
wait_for_text 'Das Jahr jetzt beenden' 5 || fail "--demo: not asked before ending"
send Left Enter
wait_for_text 'Abrechnung' 5 || fail "--demo: no reckoning"
send Enter
wait_for_text 'Bestenliste' 5 || fail "--demo: no best list"
send Enter
wait_for_text 'Noch ein Spiel' 5 || fail "--demo: not asked for another game"
send Right Enter
wait_for_text 'Zurück zum Kombi-Pack' 5 || fail "--demo: no way back offered"
send Enter
if wait_for_text '\[ Spiele \]' 5; then
    pass "--demo: the way back shows the launcher's menu"
else
    fail "--demo: the way back did not reach the launcher"
    pane_text
fi
send Escape
if wait_for_exit 5 && [ "$(exit_status)" = 0 ]; then
    pass "--demo: Esc ends with status 0"
else
    fail "--demo: status $(exit_status) after Esc"
fi

# A launcher with no pack beside it.
mkdir -p "$WORK/alone"
cp "$installed" "$WORK/alone/kombi"
setsid -w "$WORK/alone/kombi" --demo </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
# The folder it looked in is named plainly, without a "bin/.." in it.
if [ "$status" = 76 ] && grep -qx "kombi: error 76, path not found: there is no demo pack in $WORK/lib/kombi/pack" "$WORK/err"; then
    pass "--demo without a pack: status 76, where it looked on standard error"
else
    fail "--demo without a pack: status $status, $(cat "$WORK/err")"
fi

finish
