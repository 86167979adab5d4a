#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a text the program shows has no German translation: lupdate brings a copy of the
# committed translation up to date with the sources and must leave nothing unfinished.
# Usage: translations-complete.sh LUPDATE SOURCE_DIR WORK_DIR
set -eu
lupdate="$1"; src="$2"; work="$3"
mkdir -p "$work"
cp "$src/translations/twinhound_de.ts" "$work/twinhound_de.ts"
cd "$src"
"$lupdate" -silent -no-obsolete -locations none -I "$src" ui results engine session platform app -ts "$work/twinhound_de.ts"
if grep -B2 'type="unfinished"' "$work/twinhound_de.ts"; then
    echo "These texts have no German translation yet (run the twinhound_update_translations target)." >&2
    exit 1
fi
echo "Every text has its German translation."
