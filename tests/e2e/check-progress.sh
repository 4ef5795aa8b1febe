#!/usr/bin/env bash
# A start-up check that lasts shows how far it has come: "Checking N of M" in a
# line under the list while it runs, gone when it ends. Three programs changed
# since they were added; the box of the first holds the pass for over a second.
source "$(dirname "$0")/lib.sh"

for n in 1 2 3; do cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/p$n.exe"; done
printf '[Preferences]\r\nCheckSafe=1\r\n' >"$LAUNCHER/QuillDeck.ini"
catalogue items "$LAUNCHER/QuillDeck.rcc" p1.exe p2.exe p3.exe || fail "cannot make the catalogue"
for n in 1 2 3; do printf 'changed' >>"$LAUNCHER/p$n.exe"; done

start_launcher
x_window '^Security error !$' >/dev/null || fail "no box for the first changed program"
[[ -z $(lines) ]] || fail "a line under the list before the check had run a second: $(lines)"
sleep 1.2 # the pass, held at the box, has now run for over a second
key Return
wait_line " Checking 2 of 3" || fail "no progress line at the second program: '$(lines)'"
x_window '^Security error !$' >/dev/null || fail "no box for the second changed program"
shoot check-progress.png 120 140
key Return
wait_line " Checking 3 of 3" || fail "no progress line at the third program: '$(lines)'"
key Return
remote wait-ready 20000 || fail "the start-up pass did not end"
[[ -z $(lines) ]] || fail "the progress line stayed after the pass: $(lines)"
