#!/usr/bin/env bash
# With one of the launcher's boxes open behind another program's window, a
# press on the launcher's icon and files dropped on its window bring the box
# to the front, and do nothing else: no menu opens over it, no row is added.
source "$(dirname "$0")/lib.sh"

cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/dropped.exe"
start_with_one_item
xdotool key alt+b
x_window "Quill'Deck \\(v" >/dev/null || fail "Alt+B opened no About box"
remote wait-box-front 10000 || fail "the About box did not come to the front"

# Another program's window in the screen's corner takes the front; the one
# before it, if any, ends first.
other_program_in_front() {
    [[ -z ${other_pid:-} ]] || kill "$other_pid" 2>/dev/null || true
    $WINE "$SUPPORT/qd_remote.exe" other-window >/dev/null 2>&1 &
    other_pid=$!
    pids+=("$other_pid")
    remote wait-other-front 20000 || fail "the other program's window did not take the front"
}

other_program_in_front
click_tray_icon 3
remote wait-box-front 10000 || fail "a press on the icon did not bring the About box forward"
[[ $(remote menus) == 0 ]] || fail "the icon's menu opened over the About box"

other_program_in_front
window_place
"$SUPPORT/qd_xdnd_drop" $((left + width / 2)) $((top + height - 30)) "$LAUNCHER/dropped.exe" || true
remote wait-box-front 10000 || fail "a drop on the window did not bring the About box forward"
[[ $(remote items) == $'role 33\nfirst.exe *' ]] || fail "a drop behind the About box changed the rows: $(remote items)"

xdotool key Escape
gone "Quill'Deck \\(v" || fail "Escape did not close the About box once it was in front"
remote exit
wait_launcher_exit
echo "box forward: ok"
