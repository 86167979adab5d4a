#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the desktop test program (tst_desktop) on Qt's Wayland platform, on a weston compositor of
# its own with the headless backend (no display, no input devices). Usage: on-weston.sh PROGRAM.
# Exit status 77 (no weston, or Qt's Wayland platform plugin missing) counts as skipped.
set -euo pipefail
program="$1"
command -v weston >/dev/null || { echo "on-weston: weston missing" >&2; exit 77; }

# The compositor's socket lies in XDG_RUNTIME_DIR, and a socket's path holds at most 107 bytes:
# the test's own runtime folder under the build folder is too long in a clone at a long path, so
# the compositor and the program get a short one of their own (mode 0700, as Qt asks).
XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/twh-weston.XXXXXX")"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
socket="twinhound-test-$$"
log="$(mktemp)"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$log" 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null || true; wait $compositor 2>/dev/null || true; rm -f "$log"; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 $compositor 2>/dev/null || { cat "$log"; echo "on-weston: weston did not start" >&2; exit 1; }
    sleep 0.05
done

out="$(mktemp)"
# The window draws into shared memory: without a client buffer integration Qt does not bring up
# EGL and the graphics driver, which the check never uses (and which, unloaded at exit, leaves the
# sanitizer build a leak report with no module to name).
if WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none "$program" -maxwarnings 0 >"$out" 2>&1; then
    echo "weston: $(grep -E '^Totals' "$out")"
    rm -f "$out"
else
    status=$?
    if grep -q 'Could not find the Qt platform plugin "wayland"' "$out"; then
        rm -f "$out"; echo "on-weston: Qt's Wayland platform (qt6-wayland) is not installed" >&2; exit 77
    fi
    cat "$out"; rm -f "$out"
    echo "weston: FAILED (above)"
    exit $status
fi
