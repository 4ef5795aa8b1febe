#!/usr/bin/env bash
# Filling a stick in one go: a PortableApps folder dropped on the launcher adds
# each app's launcher program under its own name and nothing from inside the
# apps (chosen in the folder picker, the same five are found); a plain folder
# chosen with "Add Folder ..." adds its programs and their neighbours one level
# down, but not its uninstaller; a drop of shortcuts, a document and an empty
# folder adds the shortcut's program with its arguments and names the rest in
# one summary; a large folder is added after a question, and Escape stops its
# long add, keeping what went in.
source "$(dirname "$0")/lib.sh"

winpath() { echo "Z:$(tr / '\\' <<<"$1")"; }
# The box in front, caption then text; fails when no box of that caption opens.
box_message() {
    x_window "^$1\$" >/dev/null || fail "no \"$1\" box opened ($2)"
    remote box-message | tr -d '\r'
}
# An app in the PortableApps.com Format: its launcher program at the top, the
# real program and a helper inside App\, settings in Data\.
make_app() {
    local app=$LAUNCHER/PortableApps/$1
    mkdir -p "$app/App/AppInfo" "$app/App/$1" "$app/Data/settings"
    cp "$SUPPORT/qd_sample_many_icons.exe" "$app/$1.exe"
    cp "$SUPPORT/qd_sample_bare.exe" "$app/App/$1/real.exe"
    cp "$SUPPORT/qd_sample_bare.exe" "$app/App/$1/helper.exe"
    printf '[Format]\r\nType=PortableApps.comFormat\r\n[Details]\r\nName=%s\r\nCategory=Utilities\r\n[Control]\r\nStart=%s.exe\r\n' \
        "$2" "$1" >"$app/App/AppInfo/appinfo.ini"
}
make_app AlphaPortable "Alpha Writer"
make_app BravoPortable "Bravo Sheets"
make_app CharliePortable "Charlie Paint"
make_app DeltaPortable "Delta Mail"
make_app EchoPortable "Echo Notes"
mkdir -p "$LAUNCHER/PortableApps/CommonFiles/Java/bin"
cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/PortableApps/CommonFiles/Java/bin/java.exe"

mkdir -p "$LAUNCHER/Tools/sub/deeper" "$LAUNCHER/Programs" "$LAUNCHER/Links" "$LAUNCHER/Empty"
cp "$SUPPORT/qd_sample_sized_icons.exe" "$LAUNCHER/Tools/tool1.exe"
cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/Tools/unins000.exe"
cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/Tools/sub/tool2.exe"
cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/Tools/sub/deeper/tool3.exe"
echo notes >"$LAUNCHER/Tools/readme.txt"
cp "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/Programs/editor.exe"
echo notes >"$LAUNCHER/Programs/notes.txt"
remote make-shortcut "$(winpath "$LAUNCHER/Links/Editor.lnk")" "$(winpath "$LAUNCHER/Programs/editor.exe")" \
    '--mode fast one|two' || fail "cannot make the shortcut"
remote make-shortcut "$(winpath "$LAUNCHER/Links/Notes.lnk")" "$(winpath "$LAUNCHER/Programs/notes.txt")" ||
    fail "cannot make the document's shortcut"

start_launcher
remote wait-ready 20000 || fail "the start-up pass did not end"
remote wait-focused 10000 || fail "the list did not get the keyboard"
window_place
x=$((left + width / 2)) y=$((top + height / 2))

# The PortableApps folder, dropped.
"$SUPPORT/qd_xdnd_drop" "$x" "$y" "$LAUNCHER/PortableApps" || fail "the launcher did not take the folder"
message=$(box_message Information "after the PortableApps folder")
[[ $message == *"Added 5 programs."* ]] || fail "the PortableApps summary says: $message"
xdotool key Return
gone '^Information$' || fail "the summary did not close"
items=$(remote items)
[[ $items == $'role 33\nAlpha Writer *\nBravo Sheets\nCharlie Paint\nDelta Mail\nEcho Notes' ]] ||
    fail "the PortableApps folder added: $items"

# A folder chosen with "Add Folder ..." (Alt+F), typed into the picker.
choose_folder() {
    remote wait-focused 10000 || fail "the list did not get the keyboard back"
    xdotool key alt+f
    x_window '^Add Folder$' >/dev/null || fail "Alt+F opened no folder picker"
    remote wait-text-box 10000 || fail "the folder picker takes no typing"
    remote type "$(winpath "$1")"
    xdotool key Return
}

# A plain folder.
choose_folder "$LAUNCHER/Tools"
message=$(box_message Information "after the Tools folder")
[[ $message == *"Added 2 programs."* && $message == *'"unins000.exe"'* ]] ||
    fail "the Tools summary says: $message"
xdotool key Return
gone '^Information$' || fail "the summary did not close"

# The same PortableApps folder chosen in the picker finds the same five apps,
# each already in the list.
choose_folder "$LAUNCHER/PortableApps"
message=$(box_message Information "after the PortableApps folder chosen")
[[ $message == *"No program was added."* && $(grep -c "already in the list" <<<"$message") -eq 5 ]] ||
    fail "the PortableApps folder chosen in the picker: $message"
xdotool key Return
gone '^Information$' || fail "the summary did not close"

# The picture for the README: the list so far, then beside it the summary of
# the next drop.
shoot add-folders-list.png 10 10

# A mixed drop: a shortcut to a program, one to a document, a document, an empty folder.
"$SUPPORT/qd_xdnd_drop" "$x" "$y" "$LAUNCHER/Links/Editor.lnk" "$LAUNCHER/Links/Notes.lnk" \
    "$LAUNCHER/Programs/notes.txt" "$LAUNCHER/Empty" || fail "the launcher did not take the mixed drop"
message=$(box_message Information "after the mixed drop")
shoot_dialog add-folders-summary.png "$(x_window '^Information$')"
convert "$SHOTS/add-folders-list.png" "$SHOTS/add-folders-summary.png" -background white -gravity north \
    +append "$SHOTS/add-folders.png"
for expected in "Added 1 program." '"Notes.lnk"' '"notes.txt"' '"Empty"'; do
    [[ $message == *"$expected"* ]] || fail "the mixed drop's summary lacks $expected: $message"
done
xdotool key Return
gone '^Information$' || fail "the summary did not close"

# A long add, stopped with Escape once its progress shows: what went in stays.
mkdir -p "$LAUNCHER/Many"
head -c 65536 /dev/urandom >"$LAUNCHER/pad"
cat "$SUPPORT/qd_sample_bare.exe" "$LAUNCHER/pad" >"$LAUNCHER/big.exe"
many=1500
for n in $(seq -w 1 $many); do cp "$LAUNCHER/big.exe" "$LAUNCHER/Many/prog$n.exe"; done
"$SUPPORT/qd_xdnd_drop" "$x" "$y" "$LAUNCHER/Many" || fail "the launcher did not take the large folder"
message=$(box_message Confirm "before a large folder")
[[ $message == *"holds $many programs. Add them all?"* ]] || fail "the question before the large folder: $message"
xdotool key Return
wait_line " Adding * of $many" || fail "no progress line while adding: '$(lines)'"
# Saved as it goes: a kill now would keep what went in.
for _ in $(seq 100); do
    (($(catalogue dump "$LAUNCHER/QuillDeck.rcc" | grep -ac "|prog[0-9]*\.exe|") > 0)) && break
    sleep 0.1
done
(($(catalogue dump "$LAUNCHER/QuillDeck.rcc" | grep -ac "|prog[0-9]*\.exe|") > 0)) ||
    fail "nothing of the long add was saved while it ran"
xdotool key Escape
message=$(box_message Information "after Escape")
[[ $message =~ Added\ ([0-9]+)\ programs\. ]] || fail "the stopped add's summary says: $message"
kept=${BASH_REMATCH[1]}
((kept > 0 && kept < many)) || fail "Escape kept $kept of $many programs"
[[ $message == *"Stopped with Escape"* ]] || fail "the summary does not tell the stop: $message"
xdotool key Return
gone '^Information$' || fail "the summary did not close"
[[ -z $(lines) ]] || fail "the progress line stayed after the add: $(lines)"

remote exit
wait_launcher_exit
rows=$(catalogue dump "$LAUNCHER/QuillDeck.rcc" | tr -d '\r' | sed 's/ icon .*//')
expected="Alpha Writer|portableapps\\alphaportable\\alphaportable.exe|alphaportable.exe|0||0|"
[[ $(head -1 <<<"$rows") == "$expected"* ]] || fail "the first row is $(head -1 <<<"$rows")"
for file in tool1.exe tool2.exe; do
    grep -aq "|$file|" <<<"$rows" || fail "$file is not in the catalogue: $rows"
done
for file in unins000.exe tool3.exe real.exe helper.exe java.exe; do
    grep -aq "|$file|" <<<"$rows" && fail "$file was added: $rows"
done
editor=$(grep -a "|editor.exe|" <<<"$rows") || fail "the shortcut's program is not in the catalogue: $rows"
[[ $editor == *"|editor.exe|0|--mode fast one"$'\xa6'"two|0|"* ]] || fail "the shortcut's item is $editor"
[[ $(grep -ac "|prog[0-9]*\.exe|" <<<"$rows") -eq $kept ]] || fail "the catalogue does not hold the $kept kept programs"
[[ $(wc -l <<<"$rows") -eq $((8 + kept)) ]] || fail "expected $((8 + kept)) rows: $rows"
echo "add folders: ok (Escape kept $kept of $many)"
