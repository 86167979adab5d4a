#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window-free programs load QtCore and no other Qt library: no QtGui, QtWidgets, QtDBus.
#
#   check-links.sh PROGRAM...
set -euo pipefail
export LC_ALL=C
for program in "$@"; do
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    echo "$needed" | grep -q '^libQt6Core\.so' || { echo "FAIL: $program does not load QtCore" >&2; exit 1; }
    if others=$(echo "$needed" | grep '^libQt6' | grep -v '^libQt6Core\.so'); then
        echo "FAIL: $program loads $(echo $others)" >&2
        exit 1
    fi
    echo "$(basename "$program"): $(echo $needed)"
done
