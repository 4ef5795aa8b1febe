#!/usr/bin/env bash
# On a Japanese, Chinese or Korean system (code page 932, 936 or 949, from a
# generated locale named by QD_LOCALE) the real launcher adds programs whose
# folder and file names hold characters whose second byte is a capital letter
# ("ゲ" 83 51 in 932), a backslash ("表" 95 5C) or a bar ("ポ" 83 7C; 949 has
# neither there): one typed into the open dialog, one dropped. They are
# stored byte for byte, found whole after a restart with the check on, start,
# pass through the editor and are removed.
source "$(dirname "$0")/lib.sh"

locale=${QD_LOCALE:-ja_JP}
case $locale in
ja_JP) charset=CP932 folder=ゲームソ file=表ポ.exe ;;
zh_CN) charset=CP936 folder=丄乗 file=亅.exe ;;
ko_KR) charset=CP949 folder=갂 file=갂갂.exe ;;
*) fail "no names for the locale $locale" ;;
esac
locales=$(cd "$SUPPORT/../win32/locales" 2>/dev/null && pwd) || fail "no generated locales"
[[ -d $locales/$locale.UTF-8 ]] || fail "no generated $locale.UTF-8 locale in $locales"
# Only the launcher runs under that locale: Wine takes its code page from it.
local_launcher() { WINE="env LOCPATH=$locales LC_ALL=$locale.UTF-8 $WINE" start_launcher; }
ansi() { printf '%s' "$1" | iconv -f UTF-8 -t "$charset"; }
# The open dialog's caption in each of those languages.
open_dialog='^(開く|打开|열기|Open)$'

mkdir -p "$LAUNCHER/$folder" "$LAUNCHER/tools"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/$folder/x.exe"
cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/tools/$file"
printf '[Preferences]\r\nCheckSafe=1\r\nConfirmDelete=0\r\n' >"$LAUNCHER/QuillDeck.ini"
records() { LC_ALL=C catalogue dump "$LAUNCHER/QuillDeck.rcc" | tr -d '\r' | sed 's/ icon .*//'; }

# Types a path into the focused, empty box, each character as a Unicode key
# (xdotool types a character outside the keyboard's map through a key it maps
# for a moment, and under load Wine read that key before the map had changed),
# and waits until the box holds it.
type_path() {
    [[ -z $(remote box-text) ]] || fail "the open dialog's box is not empty: '$(remote box-text)'"
    remote type "$1" || fail "could not type into the open dialog"
    for _ in $(seq 50); do
        [[ $(remote box-text) == "$1" ]] && return 0
        sleep 0.1
    done
    fail "the open dialog's box holds '$(remote box-text)', not '$1'"
}

local_launcher
ready_for_keys
key alt+a
x_window "$open_dialog" >/dev/null || fail "Alt+A opened no open dialog"
remote wait-text-box 20000 || fail "the open dialog's file name box did not get the keyboard"
type_path "Z:$(tr / '\\' <<<"$LAUNCHER")\\$folder\\x.exe"
xdotool key Return
gone "$open_dialog" || fail "Return left the open dialog open"
window_place
"$SUPPORT/qd_xdnd_drop" $((left + width / 2)) $((top + height / 2)) "$LAUNCHER/tools/$file" ||
    fail "the launcher did not take the dropped file"
for _ in $(seq 50); do [[ $(remote items | tail -n +2 | wc -l) -eq 2 ]] && break; sleep 0.1; done
remote exit
wait_launcher_exit

# Each record starts with its title, relative path and file name, in the code page.
stored=$(records)
for expected in "x.exe|$(ansi "$folder")\\x.exe|x.exe|" "$(ansi "$file")|tools\\$(ansi "$file")|$(ansi "$file")|"; do
    LC_ALL=C grep -qF -- "$expected" <<<"$stored" ||
        fail "no record starts with $(iconv -f "$charset" -t UTF-8 <<<"$expected"); the catalogue holds:
$(iconv -f "$charset" -t UTF-8 <<<"$stored")"
done

# Started again with the check on: both are there, neither changed nor missing.
local_launcher
ready_for_keys
[[ $(remote items | tail -n +2 | wc -l) -eq 2 ]] || fail "after a restart the list holds: $(remote items)"
gone '^Security error !$' || fail "a program was found changed after a restart"
red=$(red_in_first_row)
((red == 0)) || fail "the first item is red after a restart ($red red pixels)"
for place in "$folder" tools; do
    rm -f "$LAUNCHER/$place/probe-out.txt"
done
key Home Return
[[ -n $(probe_report "$LAUNCHER/$folder") ]] || fail "Return did not start $folder\\x.exe"
key Down Return
[[ -n $(probe_report "$LAUNCHER/tools") ]] || fail "Return did not start tools\\$file"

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
