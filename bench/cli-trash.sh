#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the checks of twinhound-cli --trash cost: 10,000 duplicates (10,000 groups of two 1 KiB
# files in 200 folders) moved to the Trash by `twinhound-cli --keep first --trash --yes` against
# the same scan's list handed to GLib's trash, `twinhound-cli --keep first --omit-kept -0 |
# xargs -0 gio trash` (gio is in Debian's libglib2.0-bin), in paired runs. Each run first puts
# the tree back (hard links to a master copy) and empties the Trash; that restoring alone is
# timed too, and the dry run against the list, which is the cost of the checks without the steps.
#
#   bench/cli-trash.sh [DATA]
#
# DATA (default /tmp/twh-trash) must not be on tmpfs: gio refuses to trash on "system internal
# mounts". The Trash is DATA/D/Trash for both sides (HOME and XDG_DATA_HOME point there). Knobs:
# BUILD (default build), PAIRS (default 7). Figures: cli-trash.md.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
DATA=${1:-/tmp/twh-trash}
PAIRS=${PAIRS:-7}
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }
command -v gio >/dev/null || { echo "gio is missing (Debian: libglib2.0-bin)" >&2; exit 2; }
mkdir -p "$DATA"
DATA=$(cd "$DATA" && pwd)

if [ ! -d "$DATA/master" ]; then
    python3 - "$DATA/master" <<'PY'
import os, random, sys
random.seed(24)
root = sys.argv[1]
for g in range(10000):
    data = random.randbytes(1024)
    for copy in ("a", "b"):
        folder = os.path.join(root, copy, "d%03d" % (g % 100))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "f%05d" % g), "wb") as f:
            f.write(data)
PY
fi

restore="cd '$DATA' && rm -rf T D && cp -al master T && mkdir -p D/Trash/files D/Trash/info"
cat >"$DATA/restore.sh" <<SH
#!/bin/sh
$restore
SH
cat >"$DATA/twinhound-trash.sh" <<SH
#!/bin/sh
$restore
HOME='$DATA' XDG_DATA_HOME='$DATA/D' exec '$CLI' --no-cache --keep first --trash --yes T >/dev/null 2>&1
SH
cat >"$DATA/gio-trash.sh" <<SH
#!/bin/sh
$restore
'$CLI' --no-cache --keep first --omit-kept -0 T 2>/dev/null | HOME='$DATA' XDG_DATA_HOME='$DATA/D' xargs -0 gio trash
SH
chmod +x "$DATA"/*.sh

echo "== twinhound-cli --trash (A) against the same list through xargs -0 gio trash (B)"
"$ROOT/bench/paired-runs.py" -n "$PAIRS" --vs "$DATA/gio-trash.sh" -- "$DATA/twinhound-trash.sh"
echo "== putting the tree back alone"
"$ROOT/bench/paired-runs.py" -n "$PAIRS" --vs "$DATA/restore.sh" -- "$DATA/restore.sh"
echo "== the dry run, every check and no step (A), against the list alone (B)"
"$DATA/restore.sh"
"$ROOT/bench/paired-runs.py" -n "$PAIRS" --vs "$CLI --no-cache --keep first --omit-kept -0 $DATA/T" -- \
    "$CLI" --no-cache --keep first --trash --dry-run "$DATA/T"
