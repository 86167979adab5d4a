#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the desktop program, driven through its windows the way a user works:
# keys and typed text go to the real program on an X server (run it under xvfb-run) through
# xdotool, and every outcome is checked on disk.
#
#   run-e2e.sh TWINHOUND_EXECUTABLE WORK_FOLDER
#
# 1. Scan with an empty location list: the program says to add a path and opens the location
#    dialog "Add/Exclude Folders", whose folder browser opens at once; the corpus folder is
#    typed into the browser, and OK adds it.
# 2. Scan (F5), "Mark All Duplicates" from Action > Mark by keyboard, Delete (Del, then Yes) with the
#    recycle switch on: exactly the marked copies must be in the freedesktop Trash
#    ($XDG_DATA_HOME/Trash, percent-encoded Path), one copy of every group must be left, and
#    every other file (same-size decoys, a hidden copy, a symbolic link, a unique file) must be
#    untouched. One group changes between the scan and Delete: its marked copy is refused,
#    stays, and an error message says so. In another group the kept copy is edited before
#    Delete (same size, modification time put back): its marked copy is refused and stays too.
# 3. File > Save Session (Ctrl+S) with a typed name; Close (Ctrl+X) writes the default session.
# 4. The program started again with the session file loads it and scans at once; the scan's
#    groups are exported through File > Export > Export in CSV and checked.
# 5. twinhound-cli beside it: a dry run of --trash prints the plan and changes nothing, a run
#    without --yes and without a terminal does nothing, and after a kept copy was edited the
#    acting run moves only the files that still have an equal kept copy to the Trash.
#
# Every wait polls for a window or a file with a deadline; nothing sleeps for a fixed time.
# The program runs with its own HOME and XDG folders under WORK_FOLDER. On failure the work
# folder is kept, with a screenshot and the program's output.
set -euo pipefail
export LC_ALL=C

app=${1:?usage: run-e2e.sh TWINHOUND_EXECUTABLE WORK_FOLDER}
work=${2:?usage: run-e2e.sh TWINHOUND_EXECUTABLE WORK_FOLDER}
[ -x "$app" ] || { echo "e2e: no program at $app" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "e2e: no X display; run under xvfb-run -a" >&2; exit 1; }
# A missing tool skips the test (exit status 77); ./test installs them (scripts/setup.sh).
for tool in xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "e2e: skipped: $tool is missing (Debian: xdotool, x11-utils)" >&2; exit 77; }
done

# In the sanitizer build, LeakSanitizer's own tracer crashes now and then ("Tracer caught signal
# 11") while it stops the window's threads (the sound library's among them) at exit, and the
# program then exits with 1 though no leak was found. The window's run here keeps AddressSanitizer
# and UndefinedBehaviorSanitizer; leaks are checked by every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Seconds a single step may take; generous for the sanitizer build.
step_timeout=${TWH_E2E_STEP_TIMEOUT:-30}

rm -rf "$work"
mkdir -p "$work"/{home,config,data,cache,runtime,sessions,export}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# No session bus: the program must not reach the tester's desktop.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-bus"
corpus="$work/corpus"
trash="$XDG_DATA_HOME/Trash"

app_pid=
main_win=
log() { echo "e2e: $*"; }
fail() {
    echo "e2e: FAIL: $*" >&2
    if [ -x /usr/bin/import ]; then
        /usr/bin/import -window root "$work/failure.png" 2>/dev/null && echo "e2e: screenshot: $work/failure.png" >&2
    fi
    echo "e2e: windows on screen:" >&2
    list_windows >&2 || true
    if [ -f "$work/app.log" ]; then
        echo "e2e: program output:" >&2
        tail -n 40 "$work/app.log" >&2
    fi
    exit 1
}
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# --- Windows ---------------------------------------------------------------------------------

# The program's visible top-level windows (dialogs, menus and popups included).
app_windows() { xdotool search --onlyvisible --class '^twinhound$' 2>/dev/null || true; }
list_windows() {
    local w
    for w in $(app_windows); do
        echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)' $(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')"
    done
}
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# The visible window of the program titled exactly TITLE, other than the windows in $2.
window_titled() {
    local w
    for w in $(app_windows); do
        [ "$w" = "$main_win" ] && continue
        case " ${2:-} " in *" $w "*) continue ;; esac
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
# Open menus (popups of the menu bar and of sub-menus).
menu_count() {
    local w n=0
    for w in $(app_windows); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q POPUP_MENU && n=$((n + 1))
    done
    echo "$n"
}

# Polls CONDITION (a shell command) every 20 ms until it succeeds or the step times out.
wait_for() {
    local what=$1; shift
    local deadline=$((SECONDS + step_timeout))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.02
    done
}
found_window=
has_window() { found_window=$(window_titled "$@") || return 1; }
wait_window() { wait_for "the window \"$1\"" has_window "$@"; echo "$found_window"; }
is_gone() { ! is_viewable "$1"; }
wait_gone() { wait_for "the window $1 to close" is_gone "$1"; }
# Sends KEYS to WINDOW until it closes. A key can come too early to count: a dialog's default
# button is enabled only once the dialog has taken in what the browser over it returned, which
# no window shows from outside. So a key that has not closed the window within two seconds is
# sent again.
press_until_gone() {
    local w=$1; shift
    local deadline=$((SECONDS + step_timeout)) again
    while is_viewable "$w"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window $w did not close"
        keys_to "$w" "$@" 2>/dev/null || true
        again=$((SECONDS + 2))
        while is_viewable "$w" && [ "$SECONDS" -lt "$again" ]; do sleep 0.02; done
    done
}
menus_open() { [ "$(menu_count)" -eq "$1" ]; }
wait_menus() { wait_for "$1 open menu(s)" menus_open "$1"; }
# Gives WINDOW the keyboard (a user clicks into it; there is no window manager), then sends keys.
# Sends KEYS to WINDOW until a window titled TITLE appears (keys sent before the window takes
# input are lost); prints its id.
press_until_window() {
    local w=$1 title=$2; shift 2
    local deadline=$((SECONDS + step_timeout)) again found
    while :; do
        keys_to "$w" "$@"
        again=$((SECONDS + 2))
        while [ "$SECONDS" -lt "$again" ]; do
            if found=$(window_titled "$title"); then echo "$found"; return 0; fi
            sleep 0.02
        done
        [ "$SECONDS" -lt "$deadline" ] || fail "no window \"$title\" after the keys $*"
    done
}
# Opens the menu bar by keyboard (Alt) and then its menus with KEYS, until COUNT menus are open.
open_menus() {
    local count=$1; shift
    local deadline=$((SECONDS + step_timeout)) again
    while :; do
        keys_to "$main_win" alt
        xdotool key "$@"
        again=$((SECONDS + 2))
        while [ "$SECONDS" -lt "$again" ]; do
            menus_open "$count" && return 0
            sleep 0.02
        done
        [ "$SECONDS" -lt "$deadline" ] || fail "the menus did not open with Alt $*"
        xdotool key Escape Escape Escape
        wait_menus 0
    done
}
keys_to() {
    local w=$1; shift
    xdotool windowfocus --sync "$w"
    xdotool key --clearmodifiers "$@"
}
type_to() {
    xdotool windowfocus --sync "$1"
    xdotool type --delay 10 -- "$2"
}
# A line edit of Qt's file dialog completes what is typed from a folder model it fills in the
# background; its popup may appear only after the typing. Return before the popup appears would
# leave the popup grabbing the keyboard, so wait for it when the typed path exists.
wait_completer() {
    local before=$1 deadline=$((SECONDS + 3)) w
    while [ "$SECONDS" -lt "$deadline" ]; do
        for w in $(app_windows); do
            case " $before " in *" $w "*) continue ;; esac
            return 0
        done
        sleep 0.02
    done
}

# --- Files -----------------------------------------------------------------------------------

make_file() { mkdir -p "$(dirname "$1")"; printf '%s' "$2" >"$1"; }
# The trash record's Path, percent-decoded.
trash_path() {
    local line
    line=$(grep -m1 '^Path=' "$1") || return 1
    line=${line#Path=}
    printf '%b' "${line//%/\\x}"
}
count_files() { find "$1" -maxdepth 1 -type f 2>/dev/null | wc -l; }
trash_has() { [ "$(count_files "$trash/files")" -eq "$1" ] && [ "$(count_files "$trash/info")" -eq "$1" ]; }
file_exists() { [ -f "$1" ]; }

# --- The corpus ------------------------------------------------------------------------------
# Three groups of identical files (one of them holds a name that is not UTF-8 and one a name
# with "%" and a space, which the trash record must encode), files of the same sizes with other
# contents, a unique file, a hidden copy (hidden files are not searched) and a symbolic link to
# a copy (links are not files of their own).
contentA='alpha content, the same in every copy'
contentB='bravo: a different text of its own'
contentC='charlie'
group_a=("$corpus/one/a.txt" "$corpus/two/a copy.txt" "$corpus/two/deeper/100%41 a.txt")
group_b=("$corpus/one/b.dat" "$corpus/two/b.dat")
group_c=("$corpus/one/c.txt" "$corpus/three/caf"$'\xe9'".txt")
for f in "${group_a[@]}"; do make_file "$f" "$contentA"; done
for f in "${group_b[@]}"; do make_file "$f" "$contentB"; done
for f in "${group_c[@]}"; do make_file "$f" "$contentC"; done
# Loaded in name-then-folder order, so "Mark All Duplicates" keeps one/d.txt and marks two/d.txt.
contentD='delta: its kept copy is edited'
group_d=("$corpus/one/d.txt" "$corpus/two/d.txt")
for f in "${group_d[@]}"; do make_file "$f" "$contentD"; done
untouched=("$corpus/one/decoy-a.txt" "$corpus/two/decoy-b.dat" "$corpus/one/unique.txt"
           "$corpus/two/.hidden-a.txt" "$corpus/three/link-to-a.txt")
make_file "$corpus/one/decoy-a.txt" "${contentA//a/A}"
make_file "$corpus/two/decoy-b.dat" "${contentB//b/B}"
make_file "$corpus/one/unique.txt" 'nothing else is like this'
make_file "$corpus/two/.hidden-a.txt" "$contentA"
ln -s "$corpus/one/a.txt" "$corpus/three/link-to-a.txt"

# --- Run 1: add the folder, scan, mark, trash, save ------------------------------------------

start_app() {
    "$app" "$@" >>"$work/app.log" 2>&1 &
    app_pid=$!
    local deadline=$((SECONDS + step_timeout))
    main_win=
    while [ -z "$main_win" ]; do
        kill -0 "$app_pid" 2>/dev/null || fail "the program exited at start"
        [ "$SECONDS" -lt "$deadline" ] || fail "no main window"
        main_win=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Twinhound$' 2>/dev/null | head -n1 || true)
        sleep 0.02
    done
}
# Closes the program with File > Close (Ctrl+X); its exit status must be 0.
close_app() {
    local deadline=$((SECONDS + step_timeout)) again
    while kill -0 "$app_pid" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program did not exit"
        keys_to "$main_win" ctrl+x 2>/dev/null || true
        again=$((SECONDS + 2))
        while kill -0 "$app_pid" 2>/dev/null && [ "$SECONDS" -lt "$again" ]; do sleep 0.02; done
    done
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}
# The Scan command is idle again when Save Session opens its dialog: while a scan runs, every
# menu entry but Cancel is disabled and its shortcut does nothing, so Ctrl+S is repeated until
# the dialog appears. The dialog is then closed with Esc (a cancelled save writes nothing).
wait_scan_done() {
    local deadline=$((SECONDS + step_timeout)) w
    while :; do
        keys_to "$main_win" ctrl+s
        local until=$((SECONDS + 2))
        while [ "$SECONDS" -lt "$until" ]; do
            if w=$(window_titled "Search Session"); then
                press_until_gone "$w" Escape
                return 0
            fi
            if w=$(window_titled "Error"); then fail "an error message during the scan"; fi
            sleep 0.02
        done
        [ "$SECONDS" -lt "$deadline" ] || fail "the scan did not end"
    done
}

start_app
log "main window $main_win"
# Move the pointer off the window, so that no tooltip pops up over it.
xdotool mousemove "$(($(xdotool getdisplaygeometry | cut -d' ' -f1) - 1))" \
                  "$(($(xdotool getdisplaygeometry | cut -d' ' -f2) - 1))"

log "scan with no location: the program asks for one"
w=$(press_until_window "$main_win" "Error" F5)
press_until_gone "$w" Return
folder_dlg=$(wait_window "Add/Exclude Folders")
browser=$(wait_window "Choose Folder to Search")
before=" $(app_windows | tr '\n' ' ') "
type_to "$browser" "$corpus"
wait_completer "$before"
press_until_gone "$browser" Return
press_until_gone "$folder_dlg" Return   # OK is the dialog's default button

log "scan"
keys_to "$main_win" F5
wait_scan_done

log "Action > Mark > Mark All Duplicates"
# The Action menu opens on its first entry, "Mark", and the Mark sub-menu on its first, "None".
open_menus 2 Right Down Right
xdotool key Down Down Down Down Return  # None, Mark Selected, UnMark Selected, Mark Folder, "Mark All Duplicates"
wait_menus 0

# Group b changes after the scan (both copies grow alike, so they stay twins): its marked copy
# must be refused, kept where it is, and named in an error message after the others are done.
contentB="$contentB, and a later line"
for f in "${group_b[@]}"; do printf '%s' ", and a later line" >>"$f"; done
# Group d's kept copy is edited before Delete: same size, its modification time put back, so
# only its change time and its bytes tell. Its marked copy must be refused and stay.
editedD=${contentD//delta/DELTA}
touch -r "${group_d[0]}" "$work/d-time"
printf '%s' "$editedD" >"${group_d[0]}"
touch -r "$work/d-time" "${group_d[0]}"

log "Delete to the Trash"
[ ! -e "$trash/files" ] || [ "$(count_files "$trash/files")" -eq 0 ] || fail "the Trash is not empty before Delete"
keys_to "$main_win" Delete
w=$(wait_window "Confirm")   # "Are you sure you want to move these 6 files to the Trash?"
[ "$(count_files "$trash/files")" -eq 0 ] || fail "files went to the Trash before the question was answered"
press_until_gone "$w" Return   # Yes is the default button
expected_trashed=$(( ${#group_a[@]} - 1 + ${#group_c[@]} - 1 ))
[ "$expected_trashed" -eq 3 ] || fail "the corpus changed: the report's title below counts 3 files"

# "2 of 6 files could not be moved to the Trash:" the copy of b ("changed since the scan") and
# the copy of d ("its kept copy is gone or changed since the scan"), in a report titled for what
# was done.
w=$(wait_window "3 files moved to the Trash, 2 refused")
wait_for "$expected_trashed files in the Trash" trash_has "$expected_trashed"
press_until_gone "$w" Return

# Each group keeps exactly one copy; the others are in the Trash with a record of where they were.
declare -A trashed=()
for info in "$trash"/info/*.trashinfo; do
    original=$(trash_path "$info") || fail "no Path in $info"
    name=$(basename "$info" .trashinfo)
    [ -f "$trash/files/$name" ] || fail "$info has no file $trash/files/$name"
    [ ! -e "$original" ] || fail "$original is still there though it is in the Trash"
    trashed["$original"]="$trash/files/$name"
done
check_group() {
    local left=$1 content=$2; shift 2
    local kept=0 f
    for f in "$@"; do
        if [ -f "$f" ]; then
            kept=$((kept + 1))
            [ "$(cat "$f")" = "$content" ] || fail "$f changed"
        else
            [ -n "${trashed[$f]:-}" ] || fail "$f is gone but not in the Trash"
            [ "$(cat "${trashed[$f]}")" = "$content" ] || fail "the Trash holds other bytes for $f"
        fi
    done
    [ "$kept" -eq "$left" ] || fail "$kept copies of a group are left, not $left: $*"
}
check_group 1 "$contentA" "${group_a[@]}"
check_group "${#group_b[@]}" "$contentB" "${group_b[@]}"
check_group 1 "$contentC" "${group_c[@]}"
[ "$(cat "${group_d[0]}")" = "$editedD" ] || fail "the edited kept copy ${group_d[0]} changed again"
[ "$(cat "${group_d[1]}")" = "$contentD" ] || fail "the marked copy ${group_d[1]} whose kept copy was edited is gone"
[ "${#trashed[@]}" -eq "$expected_trashed" ] || fail "the Trash holds ${#trashed[@]} files, not $expected_trashed"
for f in "${untouched[@]}"; do
    [ -e "$f" ] || [ -L "$f" ] || fail "$f is gone, but it is no duplicate"
done
[ -L "$corpus/three/link-to-a.txt" ] || fail "the symbolic link is no longer a link"
log "the Trash holds exactly the $expected_trashed marked copies whose group did not change; one copy of each other group is left"

log "File > Save Session"
w=$(press_until_window "$main_win" "Search Session" ctrl+s)
type_to "$w" "$work/sessions/search"   # the dialog adds the extension .twh
press_until_gone "$w" Return
session="$work/sessions/search.twh"
wait_for "the session file" file_exists "$session"
printf 'Option1\r\n1\r\n0\r\n%s,Yes,*.*,15\r\n' "$corpus" >"$work/expected.twh"
cmp -s "$work/expected.twh" "$session" || fail "the session file holds: $(od -c "$session" | head)"

log "Close: the default session is written"
close_app
default_session="$XDG_CONFIG_HOME/Twinhound/default.twh"
[ -f "$default_session" ] || fail "no default session at $default_session"
cmp -s "$session" "$default_session" || fail "the default session differs from the saved one"

# --- Run 2: the session from the command line is loaded and scanned at once -------------------

kept_a=
for f in "${group_a[@]}"; do [ -f "$f" ] && kept_a=$f; done
cp "$kept_a" "$corpus/three/new copy of a.txt"
rm "$default_session"   # the command line alone must bring the locations back

log "start with the session file"
start_app "$session"
wait_scan_done

log "File > Export > Export in CSV"
# The File menu opens on "Scan"; going up: Close, Clear Digest Cache..., Use Digest Cache, Send
# to Recycle Bin, Show Picture Viewer, Export, whose sub-menu opens on "Export in HTML".
open_menus 2 Down Up Up Up Up Up Up Right
xdotool key Down Return  # "Export in CSV"
wait_menus 0
w=$(wait_window "Export Result")
type_to "$w" "$work/export/groups"
press_until_gone "$w" Return
done_box=$(wait_window "Export Result" "$w")
press_until_gone "$done_box" Return
csv="$work/export/groups.csv"
[ -f "$csv" ] || fail "no CSV export at $csv"
# The header and one row per file of the two groups: the kept copy of a with its new copy, and
# the two changed copies of b.
rows=$(tr -d '\r' <"$csv" | sed '/^$/d')
[ "$(echo "$rows" | wc -l)" -eq 5 ] || fail "the export holds other rows: $rows"
echo "$rows" | grep -q "^$(basename "$kept_a"),${#contentA}," || fail "the kept copy is not in the export: $rows"
echo "$rows" | grep -q "^new copy of a.txt,${#contentA}," || fail "the new copy is not in the export: $rows"
[ "$(echo "$rows" | grep -c "^b.dat,${#contentB},")" -eq 2 ] || fail "the copies of b are not in the export: $rows"
close_app

# --- Run 3: twinhound-cli acts through the same plan, a dry run first --------------------------

cli="$(dirname "$app")/twinhound-cli"
[ -x "$cli" ] || fail "no twinhound-cli beside $app"
cli_tree="$work/cli"
mkdir -p "$cli_tree/keep" "$cli_tree/x" "$cli_tree/y"
for f in keep/a.txt x/a.txt y/a.txt; do printf 'the same bytes\n' >"$cli_tree/$f"; done
for f in keep/b.txt x/b.txt; do printf 'other bytes\n' >"$cli_tree/$f"; done
cli_run() { XDG_DATA_HOME="$work/cli-data" "$cli" --no-protect --no-cache --keep "inside:$cli_tree/keep" "$@" "$cli_tree"; }

log "twinhound-cli --trash --dry-run prints the plan and changes nothing"
plan=$(cli_run --trash --dry-run 2>"$work/cli-dry.err") || fail "the dry run failed: $(cat "$work/cli-dry.err")"
for line in "keep   $cli_tree/keep/a.txt" "trash  $cli_tree/x/a.txt" "trash  $cli_tree/y/a.txt" \
            "keep   $cli_tree/keep/b.txt" "trash  $cli_tree/x/b.txt"; do
    grep -qxF "$line" <<<"$plan" || fail "the plan lacks \"$line\": $plan"
done
[ "$(wc -l <<<"$plan")" -eq 5 ] || fail "the plan holds other lines: $plan"
[ ! -e "$work/cli-data/Trash" ] || fail "the dry run moved something to the Trash"

log "without --yes and without a terminal nothing is done"
status=0
cli_run --trash </dev/null >/dev/null 2>"$work/cli-noyes.err" || status=$?
[ "$status" -eq 1 ] || fail "an unconfirmed run ended with $status: $(cat "$work/cli-noyes.err")"
[ ! -e "$work/cli-data/Trash" ] || fail "an unconfirmed run moved something to the Trash"

log "the kept copy of b is edited before the acting run: its copy stays"
printf 'edited byte\n' >"$cli_tree/keep/b.txt"
cli_run --trash --yes >/dev/null 2>"$work/cli-act.err" || fail "the acting run failed: $(cat "$work/cli-act.err")"
grep -qxF "twinhound-cli: 2 files moved to the Trash, 0 refused" "$work/cli-act.err" ||
    fail "the acting run says: $(cat "$work/cli-act.err")"
[ -f "$cli_tree/keep/a.txt" ] && [ ! -e "$cli_tree/x/a.txt" ] && [ ! -e "$cli_tree/y/a.txt" ] ||
    fail "the copies of a are not where the plan said"
[ "$(cat "$cli_tree/x/b.txt")" = "other bytes" ] || fail "the copy of b, no longer a copy, is gone"
[ "$(ls "$work/cli-data/Trash/files" | wc -l)" -eq 2 ] || fail "the Trash holds: $(ls "$work/cli-data/Trash/files")"
log "twinhound-cli moved exactly the two copies of a to the Trash"

log "passed"
rm -rf "$work"
