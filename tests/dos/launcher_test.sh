#!/usr/bin/env bash
# The launcher on DOS, in DOSBox: launcher_test.sh CASE DOS_DIR CHECK, where
# DOS_DIR holds the pack and the test programs and CHECK compares a recorded
# screen with the memory machine's (dos_screen_check).
source "$(dirname "$0")/dosbox_session.sh"
case=$1
dos_dir=$2
check=$3

drive=$dos_work/drive
cp -r "$dos_dir/pack" "$drive"
cp "$dos_dir/RECORD.COM" "$drive/"
program=KOMBI.COM
options=()
seconds=20

# The keys (X key names; "grave", the key `, takes a snapshot of the screen),
# and what the recorded screen must show at the end.
case $case in
escape_ends)
    keys=(Escape) want=status=0 ;;
up_from_item_1_is_ende)
    keys=(Up grave Return) want=status=0 ;;
duekat_is_out_of_reach)
    # DOSBox refuses every name with a byte from 80h on, so the directory
    # DÜKAT cannot be entered there: the report of error 76.
    keys=(Return) want=status=76 ;;
venda_starts_in_its_directory)
    cp "$dos_dir/STANDIN.COM" "$drive/VENDA/VENDA.COM"
    keys=(Down Return) want=directory=VENDA ;;
venda_plays)
    # The welcome, a key for it, a name, <Ende> in the harbour menu, yes to
    # ending, the reckoning, no to another game and no to the way back. The
    # prices in the harbour come from how long the first key took, so they
    # differ from the memory machine's: the snapshot is of the welcome.
    keys=(Down Return grave x a Return Up Return Left Return Return Right Return Right Return) want=status=0 ;;
venda_goes_back)
    # As above, but yes to the way back: the launcher, still VENDA's parent,
    # shows its menu again from the root; Esc ends it.
    keys=(Down Return x a Return Up Return Left Return Return Right Return Return grave Escape) want=status=0 ;;
ten_round_trips)
    # The way back ten times: each trip ends VENDA with the launcher's
    # status for it, so memory stays as it was and the tenth trip still
    # finds its 64 KiB; Esc at the last menu ends the launcher.
    keys=()
    for ((trip = 0; trip < 10; trip++)); do
        keys+=(Down Return x a Return Up Return Left Return Return Right Return Return)
    done
    keys+=(grave Escape) want=status=0 seconds=120 ;;
duekat_plays)
    # Started by hand, from a directory DOSBox can enter: the welcome, a key
    # for it, a name, <Ende> at the stock exchange, yes, the reckoning, no to
    # another game and no to the way back.
    cp "$dos_dir/pack/"*/DUEKAT.COM "$drive/"
    program=DUEKAT.COM options=(game=duekat)
    keys=(grave x a Return Up Return Left Return Return Right Return Right Return) want=status=0 ;;
venda_missing)
    # The directory is there, its program is not: error 53 after the change.
    rm "$drive/VENDA/VENDA.COM"
    options=(venda=missing)
    keys=(Down Return) want=status=53 ;;
venda_cannot_start)
    # VENDA.EXE in place of VENDA.COM, its header asking for more memory
    # than DOS has: error 75.
    rm "$drive/VENDA/VENDA.COM"
    printf 'MZ\xff\x01\xff\xff\x00\x00\x20\x00\xff\xff\xff\xff' >"$drive/VENDA/VENDA.EXE"
    head -c 512 /dev/zero >>"$drive/VENDA/VENDA.EXE"
    options=(venda=broken)
    keys=(Down Return) want=status=75 ;;
too_little_memory)
    # Less than 64 KiB for the launcher: its refusal on a line of its own,
    # below what was on the screen, and status 8.
    program="/SQUEEZE KOMBI.COM"
    keys=() want=refused=8 ;;
mouse_driver_is_reached)
    # DOSBox's mouse driver, asked through the machine, has three buttons.
    cp "$dos_dir/MOUSE.COM" "$drive/"
    program=MOUSE.COM
    keys=() want=buttons=3 ;;
services)
    # The newer services one after the other, a snapshot of each while it
    # waits: the text view (a line on), the list box (a letter typed), the
    # check list, the radio list, the gauge, the form with the check's
    # fault shown, and the results on the last screen.
    cp "$dos_dir/SERVICES.COM" "$drive/"
    program=SERVICES.COM options=(game=services)
    keys=(Down grave Escape
        g grave Return
        space Down grave Return
        Down space grave Return
        grave Return
        Tab 3 6 Return grave Return
        A d a Return Return) want=status=0 ;;
files_are_kept)
    # The DOS machine's storage beside the program: a file written, written
    # over, read back and set aside, and the day from DOS.
    cp "$dos_dir/FILES.COM" "$drive/"
    program=FILES.COM
    keys=() want=files=0 ;;
monochrome_display)
    # A Hercules card: video memory at B000h, the status port at 3BAh, and
    # the monochrome colour scheme from the equipment word.
    export DOS_MACHINE=hercules
    options=(display=mono)
    keys=(Down grave Escape) want=status=0 ;;
*)
    dos_fail "no such case: $case" ;;
esac

dos_limit=$((seconds + 40))
dos_start_display
dos_start "$drive" "RECORD $program"
dos_wait_for "$drive/RECORD.GO" 10
# The keys go in groups, each up to a snapshot key, and the next group only
# once the snapshot is there: the program has then taken every key before
# it, so that a slow run never finds more keys waiting than the keyboard
# buffer holds.
group=()
taken=0
for key in "${keys[@]}"; do
    group+=("$key")
    [[ $key == grave ]] || continue
    dos_keys "${group[@]}"
    group=()
    taken=$((taken + 1))
    dos_wait_for "$drive/SNAP$taken.OUT" "$seconds"
done
((${#group[@]} == 0)) || dos_keys "${group[@]}"
dos_wait_end "$seconds"

# Each snapshot shows the screen after the keys before it.
before=()
snapshots=0
for key in "${keys[@]}"; do
    if [[ $key == grave ]]; then
        snapshots=$((snapshots + 1))
        "$check" "$drive/SNAP$snapshots.OUT" "${options[@]}" waiting "${before[@]}"
    else
        before+=("$key")
    fi
done

if [[ $want == buttons=* ]]; then
    status=$(head -1 "$drive/RECORD.OUT" | tr -d '\r')
    [[ ${status%% *} == "${want#buttons=}" ]] || dos_fail "the mouse driver did not report ${want#buttons=} buttons: $status"
    echo "the mouse driver reports ${want#buttons=} buttons"
elif [[ $want == files=* ]]; then
    status=$(head -1 "$drive/RECORD.OUT" | tr -d '\r')
    [[ ${status%% *} == "${want#files=}" ]] || dos_fail "FILES.COM failed at step ${status%% *}"
    [[ $(cat "$drive/TEST.BAD" 2>/dev/null) == zwei ]] || dos_fail "TEST.BAD does not hold the last write"
    [[ ! -e $drive/TEST.LST && ! -e $drive/TEST.NEW ]] || dos_fail "a file was left: $(ls "$drive")"
    echo "the files were kept, written over and set aside"
elif [[ $want == refused=* ]]; then
    "$check" "$drive/RECORD.OUT" "$want"
elif [[ $want == directory=* ]]; then
    [[ -e $drive/STANDIN.OUT ]] || dos_fail "the launcher did not start VENDA.COM"
    status=$(head -1 "$drive/RECORD.OUT" | tr -d '\r')
    [[ ${status%% *} == 42 ]] || dos_fail "the launcher did not end with the game's status 42 but: $status"
    "$check" "$drive/STANDIN.OUT" "$want" "${before[@]}"
else
    "$check" "$drive/RECORD.OUT" "${options[@]}" "$want" "${before[@]}"
fi
