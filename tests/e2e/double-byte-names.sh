#!/usr/bin/env bash
# On a Japanese system (code page 932, from a generated locale) the real
# launcher adds programs whose folder and file names hold characters whose
# second byte is a capital letter ("ゲ" 83 51), a backslash ("表" 95 5C, "ソ"
# 83 5C) or a bar ("ポ" 83 7C): one typed into the open dialog, one dropped.
# They are stored byte for byte, found whole after a restart with the check
# on, start, pass through the editor and are removed.
source "$(dirname "$0")/lib.sh"

locales=$(cd "$SUPPORT/../win32/locales" 2>/dev/null && pwd) || fail "no generated locales"
[[ -d $locales/ja_JP.UTF-8 ]] || fail "no generated ja_JP.UTF-8 locale in $locales"
# Only the launcher runs under Japanese: Wine takes its code page from the locale.
japanese_launcher() { WINE="env LOCPATH=$locales LC_ALL=ja_JP.UTF-8 $WINE" start_launcher; }
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }

mkdir -p "$LAUNCHER/ゲームソ" "$LAUNCHER/tools"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/ゲームソ/x.exe"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/tools/表ポ.exe"
printf '[Preferences]\r\nCheckSafe=1\r\nConfirmDelete=0\r\n' >"$LAUNCHER/QuillDeck.ini"
records() { LC_ALL=C catalogue dump "$LAUNCHER/QuillDeck.rcc" | tr -d '\r' | sed 's/ icon .*//'; }

japanese_launcher
remote wait-ready 20000 || fail "the start-up pass did not end"
remote wait-focused 10000 || fail "the list did not get the keyboard"
key alt+a
x_window '^開く$' >/dev/null || fail "Alt+A opened no open dialog"
xdotool type --delay 30 "Z:$(tr / '\\' <<<"$LAUNCHER")\\ゲームソ\\x.exe"
xdotool key Return
gone '^開く$' || fail "Return left the open dialog open"
window_place
"$SUPPORT/qd_xdnd_drop" $((left + width / 2)) $((top + height / 2)) "$LAUNCHER/tools/表ポ.exe" ||
    fail "the launcher did not take the dropped file"
for _ in $(seq 50); do [[ $(remote items | tail -n +2 | wc -l) -eq 2 ]] && break; sleep 0.1; done
remote exit
wait_launcher_exit

# Each record starts with its title, relative path and file name, in Shift-JIS.
stored=$(records)
for expected in "x.exe|$(sjis 'ゲームソ')\\x.exe|x.exe|" "$(sjis '表ポ.exe')|tools\\$(sjis '表ポ.exe')|$(sjis '表ポ.exe')|"; do
    LC_ALL=C grep -qF -- "$expected" <<<"$stored" ||
        fail "no record starts with $(iconv -f CP932 -t UTF-8 <<<"$expected"); the catalogue holds:
$(iconv -f CP932 -t UTF-8 <<<"$stored")"
done

# Started again with the check on: both are there, neither changed nor missing.
japanese_launcher
remote wait-ready 20000 || fail "the start-up pass did not end"
remote wait-focused 10000 || fail "the list did not get the keyboard"
[[ $(remote items | tail -n +2 | wc -l) -eq 2 ]] || fail "after a restart the list holds: $(remote items)"
gone '^Security error !$' || fail "a program was found changed after a restart"
red=$(red_in_first_row)
((red == 0)) || fail "the first item is red after a restart ($red red pixels)"
for folder in ゲームソ tools; do
    rm -f "$LAUNCHER/$folder/probe-out.txt"
done
key Home Return
[[ -n $(probe_report "$LAUNCHER/ゲームソ") ]] || fail "Return did not start ゲームソ\\x.exe"
key Down Return
[[ -n $(probe_report "$LAUNCHER/tools") ]] || fail "Return did not start tools\\表ポ.exe"

# The editor reads the program's icons and version through its path.
key alt+e
x_window "Edit  item" >/dev/null || fail "Alt+E opened no editor"
key Return
gone "Edit  item" || fail "Return left the editor open"
gone '^Error$' || fail "the editor's OK gave an error"

key Delete
key Delete
for _ in $(seq 50); do [[ $(remote items | tail -n +2 | wc -l) -eq 0 ]] && break; sleep 0.1; done
[[ $(remote items | tail -n +2 | wc -l) -eq 0 ]] || fail "Delete twice left: $(remote items)"
remote exit
wait_launcher_exit
[[ ! -e $LAUNCHER/QuillDeck.rcc ]] || fail "removing the last item left the catalogue"
echo "double-byte names: ok"
