#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Twinhound beside its floors (bench/floor: a plain parallel walk, plain parallel reads of the
# bytes a comparison must read) and beside jdupes, at 1, 2, 4, 8 and 15 cores, warm page cache,
# paired runs (bench/paired-runs.py, A B A B ..., both pinned alike), printed as the median of
# the per-pair wall ratios [smallest-largest]:
#
#   walk     --walk-only on the corpus                    vs floor walk -j 15
#   corpus   "Byte to Byte" (--no-cache) on the corpus    vs floor walk + floor read -j 15 of
#                                                            bench/floor-list.py's ranges; jdupes
#   groups   20 groups x 3 identical files of one size    vs floor read -j 15 of the 60 files
#   empty    an empty folder                              vs floor walk -j 15
#
#   bench/floors.sh [CASE...]
#
# The floors run 15 threads however many cores they are pinned to, as Twinhound's readers do.
# Knobs: BUILD (default build; needs `cmake --build build --target floor`), CORES (default
# "1 2 4 8 15"), RUNS (pairs, default 5), CORPUS (default the harness's 100k corpus under
# /tmp/twh-bench), GROUPS_TREE (the groups case's folder, as bench/content-stage.sh writes it:
# default /tmp/twh-content/groups-20x3x300), DATA (lists and the empty folder, default
# /tmp/twh-floors).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
FLOOR=$BUILD/bench/floor
CORES=${CORES:-1 2 4 8 15}
RUNS=${RUNS:-5}
CORPUS=${CORPUS:-/tmp/twh-bench/corpus-n100000-seed1/tree}
GROUPS_TREE=${GROUPS_TREE:-/tmp/twh-content/groups-20x3x300}
DATA=${DATA:-/tmp/twh-floors}
CASES=${*:-walk corpus groups empty}
for tool in "$CLI" "$FLOOR"; do [ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }; done
mkdir -p "$DATA/empty"

pair() { # CASE LABEL CORES A B
    local out
    out=$(mktemp)
    # shellcheck disable=SC2086 # A is words
    python3 "$ROOT/bench/paired-runs.py" -n "$RUNS" --timeout 3600 --pin "$(seq -s, 0 $(($3 - 1)))" \
        --vs "$5" -- $4 >"$out" 2>&1 || true
    awk -v c="$1" -v l="$2" -v n="$3" '
        /^A\/B wall/ { w = sprintf("%.2f [%.2f-%.2f]", $4, $3, $5) }
        /^A\/B cpu/  { u = sprintf("%.2f", $4) }
        /^A wall s/  { a = $4 } /^B wall s/ { b = $4 }
        /^A peak MiB/ { pa = $5 } /^B peak MiB/ { pb = $5 }
        END { printf "%-7s %-22s %2s cores  wall A/B %s  cpu A/B %s  (%.3f s / %.3f s, peak %.1f / %.1f MiB)\n", c, l, n, w, u, a, b, pa, pb }' "$out"
    rm -f "$out"
}

for case in $CASES; do
    case $case in
    corpus) python3 "$ROOT/bench/floor-list.py" "$CORPUS" "$DATA/corpus.list" >/dev/null ;;
    groups) find "$GROUPS_TREE" -type f ! -name '.*' >"$DATA/groups.list" ;;
    esac
    for cores in $CORES; do
        case $case in
        walk) pair walk "vs floor walk" "$cores" "$CLI --walk-only --hidden $CORPUS" "$FLOOR walk -j 15 $CORPUS" ;;
        corpus)
            pair corpus "vs floor walk + read" "$cores" "$CLI --no-cache --hidden $CORPUS" \
                "sh -c '$FLOOR walk -j 15 $CORPUS >/dev/null && $FLOOR read -j 15 $DATA/corpus.list'"
            pair corpus "vs jdupes" "$cores" "$CLI --no-cache --hidden $CORPUS" "jdupes -r -q $CORPUS" ;;
        groups) pair groups "vs floor read" "$cores" "$CLI --no-cache $GROUPS_TREE" "$FLOOR read -j 15 $DATA/groups.list" ;;
        empty) pair empty "vs floor walk" "$cores" "$CLI --no-cache $DATA/empty" "$FLOOR walk -j 15 $DATA/empty" ;;
        esac
    done
done
