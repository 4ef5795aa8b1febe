#!/usr/bin/env bash
# A run with /s never reads the preferences, though they would show at once:
# the window opens at its default place and size, not in the tray, on the
# first item, with no group chosen. It leaves the preferences file byte for
# byte as it was; the catalogue, unchanged, is left as it was too rather than
# written again.
source "$(dirname "$0")/lib.sh"

printf '[Preferences]\r\nWindowLeft=40\r\nWindowTop=60\r\nWindowWidth=300\r\nWindowHeight=420\r\n' \
    >"$LAUNCHER/QuillDeck.ini"
printf 'StartMinimized=1\r\nGroups=2\r\n1=Tools\r\nSelectGroup=1\r\nSelectItem=1\r\n' \
    >>"$LAUNCHER/QuillDeck.ini"
cp "$LAUNCHER/QuillDeck.ini" "$LAUNCHER/before.ini"
# Three items, the second in the group "Tools".
catalogue make "$LAUNCHER/QuillDeck.rcc" 3 2
cp "$LAUNCHER/QuillDeck.rcc" "$LAUNCHER/before.rcc"

start_launcher /s
remote wait-ready 20000 || fail "the window did not show with its list ready"
read -r left top width height < <(remote rect)
[[ "$left $top" == "318 150" ]] || fail "the window opened at $left $top, not at its default place"
((width != 300 && height != 420)) || fail "the window took its size from the preferences"
shown=$(remote items | tr -d '\r' | tail -n +2)
[[ $shown == $'Text Editor *\nCalculator\nImage Viewer' ]] ||
    fail "the list shows a group or a row from the preferences: $shown"
touch -d '2000-01-01' "$LAUNCHER/QuillDeck.rcc"
remote close
wait_launcher_exit

cmp -s "$LAUNCHER/before.ini" "$LAUNCHER/QuillDeck.ini" || fail "preferences changed"
cmp -s "$LAUNCHER/before.rcc" "$LAUNCHER/QuillDeck.rcc" || fail "catalogue changed"
[[ $(stat -c %Y "$LAUNCHER/QuillDeck.rcc") -eq 946684800 ]] || fail "an unchanged catalogue was written again"
echo "restricted mode: ok"
