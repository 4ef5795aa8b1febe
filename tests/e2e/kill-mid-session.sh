#!/usr/bin/env bash
# A kill at any moment of a session (a crash, a pulled stick, a forced
# shutdown) loses no change made more than a second before it: the list is
# saved as it changes, not only at the close. Each round starts the launcher
# over five programs, makes a few random changes with real input (Delete, an
# edit by Alt+E, a drag of a row, a drop of a file), noting the list a screen
# reader reads after each, then kills the process at a random moment. The
# catalogue on disk must be the list as it was a second before the kill, or
# a later one. QD_SEED repeats a run; the seed is printed.
source "$(dirname "$0")/lib.sh"

seed=${QD_SEED:-$$}
echo "seed $seed"
RANDOM=$seed
APPS=$LAUNCHER/Apps
mkdir -p "$APPS"
for name in Alpha Bravo Charlie Delta Echo Dropped1 Dropped2 Dropped3 Dropped4; do
    cp "$SUPPORT/qd_launch_probe.exe" "$APPS/$name.exe"
done
RCC=$LAUNCHER/QuillDeck.rcc

now_ms() { date +%s%3N; }
# The titles as the list shows them, one line.
shown() { remote items | tail -n +2 | sed 's/ \*$//' | paste -sd'|'; }
on_disk() { catalogue dump "$RCC" | cut -d'|' -f1 | paste -sd'|'; }

# Waits until the list shows something other than $state, then notes it
# with the time it was seen.
note_change() {
    local seen
    for _ in $(seq 50); do
        seen=$(shown)
        if [[ $seen != "$state" ]]; then
            state=$seen
            states+=("$state")
            times+=("$(now_ms)")
            return 0
        fi
        sleep 0.1
    done
    fail "$1 changed nothing in the list ($state)"
}

remove_current() {
    key Delete
    note_change "Delete"
}

edit_current() {
    key alt+e
    x_window "Edit  item" >/dev/null || fail "Alt+E opened no editor"
    # The icon list has the focus; the options field and the title come before it.
    key shift+Tab shift+Tab
    xdotool type --delay 20 "Edited $RANDOM"
    key Return
    gone "Edit  item" || fail "Return left the editor open"
    note_change "An edit"
}

# Each drag presses a new spot: a press where the last one was, within the
# double-click time, is a double-click (it starts the item) and no drag.
drag_first_down() {
    window_place
    drags=$((drags + 1))
    local x=$((left + width / 3 + 12 * drags)) rows
    rows=$(tr '|' '\n' <<<"$state" | wc -l)
    xdotool mousemove "$x" "$(row_y 0)" mousedown 1
    for ((y = $(row_y 0); y <= $(row_y $((rows - 1))); y += 8)); do xdotool mousemove "$x" "$y"; done
    xdotool mouseup 1
    note_change "A drag"
}

# A new file each time: the same one again is refused as already listed.
drop_file() {
    window_place
    drops=$((drops + 1))
    "$SUPPORT/qd_xdnd_drop" $((left + width / 2)) $((top + height / 2)) "$APPS/Dropped$drops.exe" ||
        fail "the launcher did not take the dropped file"
    note_change "A drop"
}

round() {
    rm -f "$LAUNCHER"/QuillDeck.rcc* "$LAUNCHER"/QuillDeck.ini
    (cd "$LAUNCHER" && catalogue items QuillDeck.rcc Apps/{Alpha,Bravo,Charlie,Delta,Echo}.exe) ||
        fail "cannot make the catalogue"
    printf '[Preferences]\r\nCheckSafe=0\r\nConfirmDelete=0\r\n' >"$LAUNCHER/QuillDeck.ini"
    start_launcher
    remote wait-ready 20000 || fail "the start-up pass did not end"
    remote wait-focused 10000 || fail "the list did not get the keyboard"
    state=$(shown)
    states=("$state")
    times=("$(now_ms)")
    drops=0 drags=0
    local changes=$((1 + RANDOM % 4))
    for ((i = 0; i < changes; i++)); do
        case $((RANDOM % 4)) in
        0) remove_current ;;
        1) edit_current ;;
        2) drag_first_down ;;
        3) drop_file ;;
        esac
    done
    sleep "$((RANDOM % 16 / 10)).$((RANDOM % 10))"
    local killed
    killed=$(now_ms)
    kill -9 "$launcher_pid"
    { wait "$launcher_pid"; } 2>/dev/null || true
    remote wait-gone 5000 || true
    # The newest list seen more than a second before the kill, or a later one.
    local first=0 k
    for k in "${!times[@]}"; do ((times[k] <= killed - 1000)) && first=$k; done
    local disk
    disk=$(on_disk)
    for ((k = first; k < ${#states[@]}; k++)); do
        [[ $disk == "${states[k]}" ]] && return 0
    done
    fail "killed $((killed - times[${#times[@]} - 1])) ms after the last change, the catalogue holds
  $disk
but the list was, from a second before the kill on:
$(printf '  %s\n' "${states[@]:first}")"
}

for _ in 1 2 3; do round; done
echo "kill mid-session: every change older than a second was on disk at each kill"
