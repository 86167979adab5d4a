#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What twinhound-cli's duplicate folders (--folders), files missing from the reference (--unique)
# and the progress line on a terminal cost against a plain scan of the same locations, in
# paired runs (A B A B ...) on the shared benchmark corpus (bench's make-corpus.py, 100,000
# files, 4.7 GB), warm page cache, no digest cache:
#
#   bench/power-options.sh CORPUS-TREE
#
# - --folders TREE                                  against --summary TREE;
# - --unique --reference R1 --reference R2 S...     against --summary with the same locations
#   (R: the corpus's Documents and notes, S: its Downloads98 and src56);
# - --summary TREE on a terminal (script(1) gives it one), the progress line drawn, against the
#   same with -q.
# Knobs: BUILD (default build), PAIRS (default 5). Figures: power-options.md.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
TREE=${1:?the corpus tree}
PAIRS=${PAIRS:-5}
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }
TREE=$(cd "$TREE" && pwd)

run() { "$ROOT/bench/paired-runs.py" -n "$PAIRS" --timeout 900 "$@"; }

echo "== duplicate folders against a plain scan"
run --vs "$CLI --no-cache --no-protect --summary $TREE" -- "$CLI" --no-cache --no-protect --folders "$TREE"

echo "== files missing from the reference against a plain scan of the same locations"
refs=(--reference "$TREE/Documents" --reference "$TREE/notes")
searched=("$TREE/Downloads98" "$TREE/src56")
run --vs "$CLI --no-cache --no-protect --summary ${refs[*]} ${searched[*]}" \
    -- "$CLI" --no-cache --no-protect --unique "${refs[@]}" "${searched[@]}"

echo "== the progress line on a terminal against -q"
run --vs "script -qec '$CLI --no-cache --no-protect -q --summary $TREE' /dev/null" \
    -- script -qec "$CLI --no-cache --no-protect --summary $TREE" /dev/null
