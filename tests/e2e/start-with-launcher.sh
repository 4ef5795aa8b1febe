#!/usr/bin/env bash
# "Start &with Quill'Deck" marks the current item: at the next start it runs
# once the start-up check has passed it. Not in restricted mode, not when its
# program changed; removing the item drops the mark.
source "$(dirname "$0")/lib.sh"

cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/first.exe"
mkdir "$LAUNCHER/auto"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/auto/second.exe"
catalogue items "$LAUNCHER/QuillDeck.rcc" first.exe 'auto\second.exe' || fail "cannot make the catalogue"
# Each program reports beside itself.
auto_report=$LAUNCHER/auto/probe-out.txt
report=$LAUNCHER/probe-out.txt
ini=$LAUNCHER/QuillDeck.ini

# The launcher started (with ARGUMENTS), ready; then Enter on the first item
# starts first.exe, whose start comes after any the start-up made.
start_and_start_first() {
    rm -f "$auto_report" "$report"
    start_launcher "$@"
    ready_for_keys
    xdotool key Home Return
    expect_started first.exe "Enter on the first item"
}
end_launcher() {
    remote exit
    wait_launcher_exit
}

start_and_start_first
[[ ! -e $auto_report ]] || fail "an unmarked item started with the launcher"
xdotool key Down alt+s
remote wait-menu 10000 || fail "Alt+S opened no menu"
xdotool key w
remote wait-no-menu 10000 || fail "the menu stayed open"
end_launcher
grep -qi '^\[StartWithLauncher\]' "$ini" || fail "no mark in the preferences: $(cat "$ini")"
grep -qi '^1=auto\\second.exe' "$ini" || fail "the mark names another item: $(cat "$ini")"

rm -f "$auto_report"
start_launcher
[[ $(started_program "$LAUNCHER/auto") == second.exe ]] || fail "the marked item did not start with the launcher"
ready_for_keys
end_launcher

# Restricted mode reads no preferences: nothing starts by itself.
start_and_start_first /s
[[ ! -e $auto_report ]] || fail "a marked item started in restricted mode"
end_launcher

# Changed since it was added: the check disables it, and it does not start.
printf x >>"$LAUNCHER/auto/second.exe"
rm -f "$auto_report" "$report"
start_launcher
x_window '^Security error !$' >/dev/null || fail "the changed program gave no \"Security error !\""
key Return
ready_for_keys
xdotool key Home Return
expect_started first.exe "Enter on the first item"
[[ ! -e $auto_report ]] || fail "a changed marked item started with the launcher"

# Removing the item drops its mark.
xdotool key Down Delete
x_window '^Warning$' >/dev/null || fail "Delete asked nothing"
key Return
gone '^Warning$' || fail "the question stayed"
for _ in $(seq 50); do grep -qi '^1=' "$ini" || break; sleep 0.1; done
grep -qi '^1=' "$ini" && fail "the removed item's mark stayed: $(cat "$ini")"
end_launcher
echo "start with the launcher: ok"
