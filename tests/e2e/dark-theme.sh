#!/usr/bin/env bash
# With Windows' apps set to dark ("AppsUseLightTheme" = 0) the launcher is
# dark at 100% and at 150%: the list, the toolbar and the lines under the
# list, the current row still yellow and a disabled title still red, each in
# a readable shade; its boxes are dark too. A change of the setting while it runs repaints it light.
# The two pictures, side by side, are kept as dark-theme.png.
source "$(dirname "$0")/lib.sh"

personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
set_light() {
    $WINE reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
set_scale() {
    $WINE reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# The prefix is shared with the other tests: both settings go however this ends.
trap '$WINE reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1
      $WINE reg delete "HKCU\Control Panel\Desktop" /v LogPixels /f >/dev/null 2>&1; finish' EXIT

catalogue make "$LAUNCHER/QuillDeck.rcc" 5
mkdir -p "$LAUNCHER/tools"
for n in 1 2 3 4 5; do echo "program $n" >"$LAUNCHER/tools/item$n.exe"; done
printf '[Preferences]\r\nCheckSafe=0\r\nSelectItem=1\r\n' >"$LAUNCHER/QuillDeck.ini"

# The colour of the list's empty area, below its five rows, from a fresh
# capture of the screen ("#RRGGBB").
list_background() {
    local layout
    layout=$(remote layout)
    read -r _ _ _ client_x client_y < <(grep '^client ' <<<"$layout")
    read -r _ l t w h < <(grep '^TStringGrid ' <<<"$layout")
    import -display "$DISPLAY" -window root "$SHOTS/desktop.png"
    convert "$SHOTS/desktop.png" -crop "1x1+$((client_x + l + w / 2))+$((client_y + t + h - 4))" \
        +repage -format '#%[hex:p{0,0}]' info: | cut -c1-7
}

for dpi in 96 144; do
    set_scale "$dpi"
    set_light 0
    start_launcher
    remote wait-ready 20000 || fail "the start-up pass did not end"
    [[ $(list_background) == "#202020" ]] || fail "at $dpi DPI the list is not dark: $(list_background)"
    shoot "dark-$dpi.png" 10 10
    colours=$(convert "$SHOTS/dark-$dpi.png" -format %c histogram:info:-)
    grep -qi '#FFFF00' <<<"$colours" || fail "at $dpi DPI no yellow band for the current row"
    grep -qi '#FF6666' <<<"$colours" || fail "at $dpi DPI no readable red for the disabled item"
    grep -qi '#2B2B2B' <<<"$colours" || fail "at $dpi DPI the toolbar is not dark"
    if ((dpi == 96)); then
        # A box is dark too: most of the About box is the dark face.
        remote wait-focused 10000 || fail "the list did not get the keyboard"
        xdotool key alt+b
        about=$(x_window "Quill'Deck \\(v") || fail "Alt+B opened no About box"
        shoot_dialog dark-about.png "$about"
        share=$(convert "$SHOTS/dark-about.png" -fill black +opaque '#2B2B2B' -fill white \
            -opaque '#2B2B2B' -format '%[fx:mean]' info:)
        awk "BEGIN { exit !($share > 0.5) }" || fail "the About box is not dark ($share of it)"
        xdotool key Escape
        gone "Quill'Deck \\(v" || fail "Escape did not close the About box"
        remote wait-focused 10000 || fail "the list did not get the keyboard back"
        # Windows' apps turn light while it runs: the list follows at once.
        set_light 1
        remote theme-changed || fail "the setting's change could not be told"
        for _ in $(seq 50); do [[ $(list_background) == "#FFFFFF" ]] && break; sleep 0.1; done
        [[ $(list_background) == "#FFFFFF" ]] || fail "the list stayed dark once apps turned light"
    fi
    remote exit
    wait_launcher_exit
done
convert "$SHOTS/dark-96.png" "$SHOTS/dark-144.png" -background white -gravity north +append \
    "$SHOTS/dark-theme.png"
echo "dark theme: ok ($SHOTS/dark-theme.png)"
