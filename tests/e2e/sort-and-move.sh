#!/usr/bin/env bash
# "&Sort by title" of the main menu puts the items in the order of the user's
# language (letters before their case), once; Ctrl with Home, Down, End and Up
# moves the current item. The list, the saved catalogue and the icon's menu
# follow each change together.
source "$(dirname "$0")/lib.sh"

names=(Zulu.exe charlie.exe alpha.exe Bravo.exe)
for name in "${names[@]}"; do cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/$name"; done
catalogue items "$LAUNCHER/QuillDeck.rcc" "${names[@]}" || fail "cannot make the catalogue"
start_launcher
ready_for_keys

# The titles as a screen reader reads them, " *" after the current one, on one line.
shown() { remote items | sed 1d | paste -sd ' '; }
# The titles in the catalogue on disk, in order, on one line.
saved() { catalogue dump "$LAUNCHER/QuillDeck.rcc" | tr -d '\r' | cut -d'|' -f1 | paste -sd ' '; }
# Waits until the list shows $1 and the catalogue holds the same order.
expect_order() {
    local want=$1
    for _ in $(seq 50); do [[ $(shown) == "$want" ]] && break; sleep 0.1; done
    [[ $(shown) == "$want" ]] || fail "$2: the list shows '$(shown)', not '$want'"
    for _ in $(seq 50); do [[ $(saved) == "${want// \*/}" ]] && break; sleep 0.1; done
    [[ $(saved) == "${want// \*/}" ]] || fail "$2: the catalogue holds '$(saved)', not '${want// \*/}'"
}

[[ $(shown) == "Zulu.exe * charlie.exe alpha.exe Bravo.exe" ]] || fail "the list at the start: $(shown)"
xdotool key alt+s
remote wait-menu 10000 || fail "Alt+S opened no menu"
xdotool key s
expect_order "alpha.exe Bravo.exe charlie.exe Zulu.exe *" "Sort by title"

xdotool key ctrl+Home
expect_order "Zulu.exe * alpha.exe Bravo.exe charlie.exe" "Ctrl+Home"
xdotool key ctrl+Down
expect_order "alpha.exe Zulu.exe * Bravo.exe charlie.exe" "Ctrl+Down"
xdotool key ctrl+End
expect_order "alpha.exe Bravo.exe charlie.exe Zulu.exe *" "Ctrl+End"
xdotool key ctrl+Up
expect_order "alpha.exe Bravo.exe Zulu.exe * charlie.exe" "Ctrl+Up"

# The icon's menu lists the items in the same order: its third item entry
# (below "&Restore" and a line) starts Zulu.
open_tray_menu
xdotool key Down Down Down Down Return
expect_started Zulu.exe "the third item entry of the icon's menu"

remote exit
wait_launcher_exit
[[ $(saved) == "alpha.exe Bravo.exe Zulu.exe charlie.exe" ]] || fail "the catalogue after exit: $(saved)"
echo "sort and move: ok"
