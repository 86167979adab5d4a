#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the desktop test program (tst_desktop) on virtual X servers with a real window manager:
# for each screen size an Xvfb server of its own with openbox on it, and on each the program
# once per scale and language. Usage: on-openbox.sh PROGRAM. Exit status 77 (no Xvfb or openbox)
# counts as skipped.
set -euo pipefail
program="$1"

# The screen sizes, and on each the scales and languages that run; "SCALE:LANGUAGE".
declare -A runs=(
    [1600x1000]="1:en 1.5:en 2:en 1.5:de 2:de"
    [1280x720]="1:en 1.5:en 2:en 1.5:de 2:de"
)

if [ "${1:-}" = --on-display ]; then
    # Inside the X server: openbox first, the runs one after the other.
    program="$2"; size="$3"
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    trap 'kill $wm 2>/dev/null || true' EXIT
    # The window manager is there once it has announced itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    status=0
    for run in ${runs[$size]}; do
        scale="${run%%:*}" language="${run##*:}"
        log="$(mktemp)"
        # Keys are typed on the X server's keyboard (XTEST), to whichever window has the focus.
        if QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" TWH_DESKTOP_LANGUAGE="$language" \
            TWH_DESKTOP_TYPE_KEY="xdotool key" \
            "$program" -maxwarnings 0 >"$log" 2>&1; then
            echo "$size at $scale, $language: $(grep -E '^Totals' "$log")"
        else
            cat "$log"
            echo "$size at $scale, $language: FAILED (above)"
            status=1
        fi
        rm -f "$log"
    done
    exit $status
fi

command -v xvfb-run >/dev/null && command -v openbox >/dev/null && command -v xwininfo >/dev/null &&
    command -v xdotool >/dev/null || { echo "on-openbox: xvfb-run, openbox, xwininfo or xdotool missing" >&2; exit 77; }
status=0
start=$((300 + $$ % 5000))
for size in "${!runs[@]}"; do
    xvfb-run -a -n "$start" -s "-screen 0 ${size}x24 -nolisten tcp -noreset" \
        "$0" --on-display "$program" "$size" || status=1
done
exit $status
