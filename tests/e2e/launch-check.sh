#!/usr/bin/env bash
# A program replaced on disk while the launcher runs, after the start-up check
# passed, is checked again as it starts: Return refuses it with the security
# error, its row turns red, and it is not started. And the program that starts
# is the file that was checked: a folder link in its path re-pointed during
# the check, to another program of the same name, does not start that one.
source "$(dirname "$0")/lib.sh"

cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/tool.exe"
printf '[Preferences]\r\nCheckSafe=1\r\n' >"$LAUNCHER/QuillDeck.ini"
catalogue items "$LAUNCHER/QuillDeck.rcc" tool.exe || fail "cannot make the catalogue"
report=$LAUNCHER/probe-out.txt

start_launcher
remote wait-ready 20000 || fail "the start-up pass did not end"
rm -f "$report"
key Return
expect_started tool.exe "Return on the unchanged program"

# Another build of the program takes its place: it still runs, so starting it
# would show in a fresh report.
printf 'swapped' >>"$LAUNCHER/tool.exe"
rm -f "$report"
[[ $(red_in_first_row) -eq 0 ]] || fail "the item is red before the launch"
key Return
x_window '^Security error !$' >/dev/null || fail "Return on the replaced program gave no \"Security error !\""
shoot launch-check-refused.png
key Return
gone '^Security error !$' || fail "Return left the security error open"
red=$(red_in_first_row)
((red > 20)) || fail "the refused item is not drawn red ($red red pixels)"
[[ ! -e $report ]] || fail "the replaced program was started"

remote exit
wait_launcher_exit

# tools is a folder link to a/; the program in it is large enough that its
# check at launch takes a while, and b/ holds another program of its name.
rm -f "$LAUNCHER"/QuillDeck.rcc*
mkdir -p "$LAUNCHER/a" "$LAUNCHER/b"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/a/tool.exe"
truncate -s 1200M "$LAUNCHER/a/tool.exe"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/b/tool.exe"
ln -s a "$LAUNCHER/tools"
(cd "$LAUNCHER" && catalogue items QuillDeck.rcc tools/tool.exe) || fail "cannot make the catalogue"
start_launcher
remote wait-ready 20000 || fail "the start-up pass did not end"
remote wait-focused 10000 || fail "the list did not get the keyboard"
# Wine hands the process a descriptor of every file it reads: one to a/tool.exe
# means the launch is checking it.
reading() { find "/proc/$launcher_pid/fd" -lname "*/a/tool.exe" 2>/dev/null | grep -q .; }
for _ in $(seq 100); do reading || break; sleep 0.1; done
reading && fail "the start-up pass still holds the program"
xdotool key Return
for _ in $(seq 2000); do reading && break; sleep 0.005; done
reading || fail "Return did not check the program"
ln -s b "$LAUNCHER/tools.new" && mv -T "$LAUNCHER/tools.new" "$LAUNCHER/tools"
[[ -n $(probe_report "$LAUNCHER/a") ]] || fail "the checked program did not start"
[[ ! -e $LAUNCHER/b/probe-out.txt ]] || fail "the program the re-pointed link leads to was started"

# The checked file's own folder moved away during the check and a link to b/
# put in its place: the process started by that path runs another file, so it
# is ended before it runs and the launch is refused.
rm -f "$LAUNCHER/a/probe-out.txt"
ln -s a "$LAUNCHER/tools.new" && mv -T "$LAUNCHER/tools.new" "$LAUNCHER/tools"
for _ in $(seq 100); do reading || break; sleep 0.1; done
xdotool key Return
for _ in $(seq 2000); do reading && break; sleep 0.005; done
reading || fail "Return did not check the program"
mv "$LAUNCHER/a" "$LAUNCHER/a.moved" && ln -s b "$LAUNCHER/a"
x_window '^Error$' >/dev/null || fail "the launch through the moved folder was not refused"
shoot launch-check-redirected.png
key Return
gone '^Error$' || fail "Return left the refusal open"
[[ ! -e $LAUNCHER/b/probe-out.txt ]] || fail "the program in b/ was started"
[[ ! -e $LAUNCHER/a.moved/probe-out.txt ]] || fail "the program was started after all"
remote exit
wait_launcher_exit
echo "launch check: ok"
