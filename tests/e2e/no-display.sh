#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A start without any display fails, and says why where a menu launch is seen: the journal
# (logger) and a desktop notification (notify-send), here stand-ins on PATH that record what they
# are given. Usage: no-display.sh PROGRAM WORK-FOLDER.
set -euo pipefail
program="$1" work="$2"
rm -rf "$work"
mkdir -p "$work/bin"
for tool in logger notify-send; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/%s.out"\n' "$work" "$tool" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" "$program" \
    >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -ne 0 ] || { echo "no-display: the program started without a display" >&2; exit 1; }
for tool in logger notify-send; do
    [ -f "$work/$tool.out" ] || { cat "$work/stderr"; echo "no-display: nothing went to $tool" >&2; exit 1; }
    grep -q "Twinhound could not start" "$work/$tool.out" ||
        { cat "$work/$tool.out"; echo "no-display: $tool was not told why" >&2; exit 1; }
done
grep -q -- "-t twinhound -p user.err" "$work/logger.out" || { echo "no-display: not tagged for the journal" >&2; exit 1; }
grep -q "could not connect to display" "$work/logger.out" ||
    { cat "$work/logger.out"; echo "no-display: the journal does not say which display failed" >&2; exit 1; }
echo "no-display: the reason went to the journal and to a notification"
