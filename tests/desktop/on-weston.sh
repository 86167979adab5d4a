#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the desktop test program (tst_desktop) on Qt's Wayland platform, on a weston compositor of
# its own: with the headless backend (no display, no input devices), and then, for the keys typed
# on a seat, with weston's X11 backend inside a virtual X server, whose keyboard xdotool types on
# and weston reads as its seat's. Usage: on-weston.sh PROGRAM. Exit status 77 (no weston, or Qt's
# Wayland platform plugin missing) counts as skipped.
set -euo pipefail

compositor="" rundir="" log=""
stop_weston() {
    if [ -n "$compositor" ]; then
        kill "$compositor" 2>/dev/null || true
        wait "$compositor" 2>/dev/null || true
    fi
    rm -f "$log"
    [ -z "$rundir" ] || rm -rf "$rundir"
    compositor="" rundir="" log=""
}
trap stop_weston EXIT

# Runs PROGRAM [ARGUMENTS] on a weston started with BACKEND-OPTIONS (one word each) and says how
# it went, under NAME: run_on_weston NAME "BACKEND-OPTIONS" PROGRAM [ARGUMENTS].
run_on_weston() {
    local name="$1" backend="$2" socket="twinhound-test-$$" out status=0
    shift 2
    # The compositor's socket lies in XDG_RUNTIME_DIR, and a socket's path holds at most 107
    # bytes: the test's own runtime folder under the build folder is too long in a clone at a long
    # path, so the compositor and the program get a short one of their own (mode 0700, as Qt asks).
    rundir="$(mktemp -d "${TMPDIR:-/tmp}/twh-weston.XXXXXX")"
    chmod 700 "$rundir"
    export XDG_RUNTIME_DIR="$rundir"
    log="$(mktemp)"
    # shellcheck disable=SC2086 # the backend's options are words of their own
    weston $backend --socket="$socket" --idle-time=0 >"$log" 2>&1 &
    compositor=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        kill -0 "$compositor" 2>/dev/null || { cat "$log"; echo "on-weston: weston did not start" >&2; return 1; }
        sleep 0.05
    done

    out="$(mktemp)"
    # The window draws into shared memory: without a client buffer integration Qt does not bring
    # up EGL and the graphics driver, which the check never uses (and which, unloaded at exit,
    # leaves the sanitizer build a leak report with no module to name).
    WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none \
        "$@" -maxwarnings 0 >"$out" 2>&1 || status=$?
    if [ $status -eq 0 ]; then
        echo "$name: $(grep -E '^Totals' "$out")"
    elif grep -q 'Could not find the Qt platform plugin "wayland"' "$out"; then
        status=77
        echo "on-weston: Qt's Wayland platform (qt6-wayland) is not installed" >&2
    else
        cat "$out"
        echo "$name: FAILED (above)"
    fi
    rm -f "$out"
    stop_weston
    return $status
}

if [ "${1:-}" = --on-x-display ]; then
    # Inside the X server: weston's window is the only one, and with no window manager the X
    # keyboard goes to the window under the pointer.
    program="$2"
    run_on_weston "weston on X11, keys typed on its seat" \
        "--backend=x11-backend.so --use-pixman --width=1200 --height=800" \
        env TWH_DESKTOP_TYPE_KEY="xdotool key" sh -c 'xdotool mousemove 600 400 && exec "$0" "$@"' \
        "$program" keysTypedOnTheSeatMoveThroughTheResults
    exit $?
fi

program="$1"
command -v weston >/dev/null || { echo "on-weston: weston missing" >&2; exit 77; }
status=0
run_on_weston weston --backend=headless-backend.so "$program" || status=$?
[ $status -eq 0 ] || exit $status
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp -noreset" "$0" --on-x-display "$program" || status=$?
else
    echo "on-weston: xvfb-run or xdotool missing: no keys typed on a seat"
fi
exit $status
