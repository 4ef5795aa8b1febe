# Shared by the end-to-end tests. They run inside scripts/wine-session.sh, so
# WINEPREFIX and DISPLAY are set. Arguments: QuillDeck.exe, the support folder.
set -euo pipefail
WINE=/usr/lib/wine/wine64
EXE=$1
SUPPORT=$2
LAUNCHER=$(mktemp -d /tmp/qd-e2e.XXXXXX)
cp "$EXE" "$LAUNCHER/QuillDeck.exe"
pids=()
finish() {
    pkill -P "$watchdog_pid" 2>/dev/null || true
    kill "$watchdog_pid" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$LAUNCHER" "$STEP_FILE"
}
trap finish EXIT
trap 'exit 143' TERM

# A hang is reported, not waited out: the script's step (its line and
# command) is noted as it starts, and a script still running after
# QD_E2E_LIMIT seconds (below ctest's limit, whose report names nothing) says
# which step hung, ends what it started and ends itself.
STEP_FILE=$(mktemp)
trap 'printf "%s line %s: %s" "${BASH_SOURCE[0]##*/}" "$LINENO" "$BASH_COMMAND" >"$STEP_FILE"' DEBUG
# A step that fails outside a check of its own ends the script (set -e): it
# is named by the script's own line, also when it failed inside a helper.
on_error() {
    local status=$? depth=$((${#BASH_SOURCE[@]} - 1)) line=$1
    # A command substitution that fails (a search finding nothing yet) is
    # judged by the command around it, which is named if it fails too.
    ((BASH_SUBSHELL == 0)) || return "$status"
    local file=${BASH_SOURCE[$depth]}
    ((depth > 1)) && line=${BASH_LINENO[$((depth - 1))]}
    echo "FAILED: ${file##*/} line $line (exit $status): $(sed -n "${line}s/^ *//p" "$file")" >&2
}
set -E
trap 'on_error $LINENO' ERR
script_pid=$$
{
    sleep "${QD_E2E_LIMIT:-100}" >/dev/null 2>&1 </dev/null
    echo "HUNG: no end within ${QD_E2E_LIMIT:-100} s, in $(cat "$STEP_FILE")" >&2
    for child in $(pgrep -P "$script_pid"); do
        [[ $child == "$BASHPID" ]] || kill "$child" 2>/dev/null || true
    done
    kill "$script_pid"
} &
watchdog_pid=$!

# Screenshots are kept as test artefacts in build/windows/screenshots/;
# scripts/update-screenshots.sh copies them into docs/.
SHOTS="$(dirname "$SUPPORT")/../screenshots"
mkdir -p "$SHOTS"

# Now and then Wine cannot start a process at all: its loader finds the
# address of the shared user data taken ("failed to map the shared user
# data") and the process ends at once, having run nothing. Such a start is
# made again; Wine's own errors stay on, so any other failure is told.
wine_start_failed() { grep -q "wine: failed to map" "$1"; }
# Runs a Windows tool, started again when Wine's loader could not start it.
wine_tool() {
    local errors status
    errors=$(mktemp)
    for _ in 1 2 3; do
        status=0
        WINEDEBUG=err+all $WINE "$@" 2>"$errors" || status=$?
        wine_start_failed "$errors" || break
    done
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
}
remote() { wine_tool "$SUPPORT/qd_remote.exe" "$@" | tr -d "\r"; }
catalogue() { wine_tool "$SUPPORT/qd_catalogue.exe" "$@"; }
# A failure says what the screen showed: the desktop is kept beside the
# screenshots as failed-SCRIPT.png.
fail() {
    echo "FAIL: $*" >&2
    local shot
    shot="$SHOTS/failed-$(basename "$0" .sh).png"
    import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "the screen: $shot" >&2
    echo "the windows shown: $( (xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null ||
        true) | paste -sd '|')" >&2
    exit 1
}

# Starts the launcher (LAUNCHER_EXE, or the one in the launcher folder) in
# the background; its pid is in $launcher_pid. The pointer waits in a corner
# first: left where an earlier test clicked Add, it would show that button's
# hint over the first rows, and a click sent faster than a hand moves
# (xdotool's move and press at once) could land on the hint.
start_launcher() {
    xdotool mousemove 1000 20
    local errors since=$SECONDS status
    errors=$(mktemp)
    for _ in 1 2 3; do
        WINEDEBUG=err+all $WINE "${LAUNCHER_EXE:-$LAUNCHER/QuillDeck.exe}" "$@" >/dev/null 2>"$errors" &
        launcher_pid=$!
        pids+=("$launcher_pid")
        status=0
        remote wait-window 20000 || status=$?
        ((status != 0)) && wine_start_failed "$errors" || break
    done
    ((status == 0)) || fail "the main window did not appear (qd_remote ended with $status after $((SECONDS - since)) s) $(cat "$errors")"
    rm -f "$errors"
}

# The launcher over one item, first.exe (the launch probe), started and
# ready with the keyboard on its list.
start_with_one_item() {
    cp "$SUPPORT/qd_launch_probe.exe" "$LAUNCHER/first.exe"
    catalogue items "$LAUNCHER/QuillDeck.rcc" first.exe || fail "cannot make the catalogue"
    start_launcher
    remote wait-ready 20000 || fail "the start-up pass did not end"
    remote wait-focused 10000 || fail "the list did not get the keyboard"
}

# Waits for the launch probe's report in a folder (the launcher folder when
# none is named) and prints it without carriage returns ("" when none came).
probe_report() {
    local report=${1:-$LAUNCHER}/probe-out.txt
    for _ in $(seq 100); do [[ -e $report ]] && break; sleep 0.1; done
    [[ -e $report ]] && tr -d '\r' <"$report"
    return 0
}

# Waits for the launch probe's report in a folder (the launcher folder when
# none is named) and prints the name of the program that wrote it ("" when
# none came).
started_program() { probe_report "${1:-}" | sed -n "s/^self://p"; }

# Fails unless the launch probe in the launcher folder reports that the act
# named (its report deleted before it) started the program: expect_started
# PROGRAM "ACT".
expect_started() {
    local started
    started=$(started_program)
    [[ -n $started ]] || fail "$2 started nothing"
    [[ $started == "$1" ]] || fail "$2 started $started, not $1"
}

# Waits for the launcher started last to end; fails on a non-zero exit code.
wait_launcher_exit() {
    local status=0
    wait "$launcher_pid" || status=$?
    [[ $status -eq 0 ]] || fail "the launcher ended with exit code $status"
}

# Keys go to the window under the pointer: Wine's desktop fills the screen.
key() { xdotool key --delay 50 "$@"; sleep 0.5; }

# Waits until the start-up pass has ended and the list has the keyboard: keys
# sent before then (a loaded machine is slow to activate a new window) go
# nowhere.
ready_for_keys() {
    remote wait-ready 20000 || fail "the start-up pass did not end"
    remote wait-focused 10000 || fail "the list did not get the keyboard"
}

# Whether two pictures have the same pixels (the files also hold their times).
same_picture() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

# Saves the desktop cropped to the main window, with room on the right and
# below for what opens beside it (menus): shoot FILE [EXTRA_WIDTH EXTRA_HEIGHT].
shoot() {
    local left top width height
    read -r left top width height < <(remote rect)
    import -display "$DISPLAY" -window root "$SHOTS/desktop.png"
    convert "$SHOTS/desktop.png" -crop "$((width + ${2:-120}))x$((height + ${3:-20}))+$((left - 10))+$((top - 10))" \
        +repage "$SHOTS/$1"
}

# The X window whose name matches a pattern and is wider than a few pixels,
# as "left top width height"; fails when none comes within five seconds.
x_window() {
    local id info
    for _ in $(seq 50); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            info=$(xwininfo -id "$id")
            if (($(awk '/Width:/ { print $2 }' <<<"$info") > 50)); then
                awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                     /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }' <<<"$info"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
# The notification area's icon, in the taskbar's corner of the 1024 x 768
# desktop: click_tray_icon takes xdotool's click arguments; shoot_tray_menu
# FILE saves the icon's menu, which opens above it.
click_tray_icon() { xdotool mousemove 1013 757 click "$@"; }
# Opens the icon's menu with a right press and waits until it is open with the
# launcher in front: a key sent before then (Wine brings the launcher forward a
# moment after the menu shows) reaches another window.
open_tray_menu() {
    click_tray_icon 3
    remote wait-menu 10000 || fail "a right press on the icon opened no menu"
    remote wait-focused 10000 || fail "the icon's menu opened with the launcher not in front"
}
shoot_tray_menu() {
    import -display "$DISPLAY" -window root "$SHOTS/desktop.png"
    convert "$SHOTS/desktop.png" -crop 200x220+824+548 +repage "$SHOTS/$1"
}

# The main window's place; a row's middle is 58 + 26 * row pixels below its top.
window_place() { read -r left top width height < <(remote rect); }
row_y() { echo $((top + 58 + 26 * $1)); }

# Red pixels in row 0 of the list, from a fresh capture of the screen.
red_in_first_row() {
    window_place
    import -display "$DISPLAY" -window root "$SHOTS/desktop.png"
    convert "$SHOTS/desktop.png" -crop "$((width - 20))x20+$((left + 10))+$(($(row_y 0) - 10))" +repage \
        -fuzz 20% -fill black +opaque red -fill white -opaque red -format '%[fx:round(mean*w*h)]' info:
}

# Whether no visible window has a title matching $1, waiting up to 10 s for
# one to go: a box answered by a key closes when its thread gets to the key.
gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Saves the desktop cropped to a dialog with a margin around it:
# shoot_dialog FILE "LEFT TOP WIDTH HEIGHT".
shoot_dialog() {
    local left top width height
    read -r left top width height <<<"$2"
    import -display "$DISPLAY" -window root "$SHOTS/desktop.png"
    convert "$SHOTS/desktop.png" -crop "$((width + 20))x$((height + 20))+$((left - 10))+$((top - 10))" \
        +repage "$SHOTS/$1"
}

# The item fingerprint of a file, computed apart from the program: the
# upper-case hex SHA-1 with every character XOR 0x5A, then XOR 0x46.
fingerprint() {
    local hex out="" code char i
    hex=$(sha1sum "$1" | cut -d' ' -f1 | tr a-f A-F)
    for ((i = 0; i < ${#hex}; i++)); do
        printf -v code '%d' "'${hex:i:1}"
        printf -v char "\\x$(printf '%x' $((code ^ 0x5A ^ 0x46)))"
        out+=$char
    done
    printf '%s' "$out"
}

# The text of the main window's visible static lines that have a height (the
# progress line under the list).
lines() {
    remote observe | tr -d '\r' | awk -F'|' '
        /^window / { main = ($1 == "window TForm1") }
        main && $1 == "child Static" { split($3, r, " "); if (r[4] > r[2]) print $2 }'
}
# Waits up to 10 s for a line that matches the pattern $1.
wait_line() {
    local until=$((SECONDS + 10))
    while ((SECONDS < until)); do
        # shellcheck disable=SC2053 # a pattern on purpose
        [[ $(lines) == $1 ]] && return 0
        sleep 0.1
    done
    return 1
}
