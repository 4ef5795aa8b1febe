#!/usr/bin/env bash
# Ctrl+Shift+Enter starts the current item as administrator through the same
# checked launch as Enter: an item disabled at the start is refused, a sound
# one starts, and one changed since the start is caught at the launch. Under
# Wine the shell's "runas" starts the program as the user: there is no
# elevation prompt to refuse.
source "$(dirname "$0")/lib.sh"

cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/first.exe"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/changed.exe"
catalogue items "$LAUNCHER/QuillDeck.rcc" first.exe changed.exe || fail "cannot make the catalogue"
# Changed after its fingerprint was taken: the start-up check disables it.
printf x >>"$LAUNCHER/changed.exe"
report=$LAUNCHER/probe-out.txt

start_launcher
x_window '^Security error !$' >/dev/null || fail "the changed program gave no \"Security error !\""
key Return
ready_for_keys

xdotool key Down ctrl+shift+Return
x_window '^Error$' >/dev/null || fail "Ctrl+Shift+Enter on the disabled item gave no refusal"
# The refusal's one button is "&Abort", which Escape does not press.
key Return
gone '^Error$' || fail "the refusal stayed"
[[ ! -e $report ]] || fail "the disabled item started: $(probe_report)"

xdotool key Up ctrl+shift+Return
expect_started first.exe "Ctrl+Shift+Enter"

rm -f "$report"
printf x >>"$LAUNCHER/first.exe"
xdotool key ctrl+shift+Return
x_window '^Security error !$' >/dev/null || fail "a program changed since the start was not caught"
key Return
[[ ! -e $report ]] || fail "the changed program started: $(probe_report)"

remote exit
wait_launcher_exit
echo "run as administrator: ok"
