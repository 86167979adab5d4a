#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window on a tree of a million small files: event-loop and repaint gaps during a whole
# "Byte to Byte" scan, the answer to Cancel at several points of it, and peak memory, beside the
# peak memory of twinhound-cli on the same tree.
#
#   bench/scale.sh [CORPUS]
#
# CORPUS is a folder written by the harness's make-corpus.py; without one, a corpus of 1,000,000
# files of about 200 bytes (0.4 GB of data, about 4 GB on disk in 4 KiB blocks) is made in
# $TWH_BENCH_DATA (default ${TMPDIR:-/tmp}/twh-bench) the first time. The harness is taken from
# $BENCH_HARNESS, by default ../shared/bench beside the repository. BUILD (default build) must
# hold the window_responsiveness program: cmake --build build --target benchmarks.
# CANCELS (default "1000 3500 4500 5500 6000") are the milliseconds into the scan at which
# Cancel is given, one scan each. PLATFORM (default offscreen) may be xcb under xvfb-run.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
HARNESS=${BENCH_HARNESS:-$ROOT/../shared/bench}
BUILD=${BUILD:-$ROOT/build}
DATA=${TWH_BENCH_DATA:-${TMPDIR:-/tmp}/twh-bench}
PROBE=$BUILD/bench/window_responsiveness
CLI=$BUILD/bin/twinhound-cli
[ -x "$PROBE" ] || { echo "build it first: cmake --build $BUILD --target benchmarks" >&2; exit 2; }

CORPUS=${1:-}
if [ -z "$CORPUS" ]; then
    CORPUS=$DATA/scale-n1000000
    if [ ! -d "$CORPUS/tree" ]; then
        python3 "$HARNESS/make-corpus.py" --data "$DATA" --name scale-n1000000 --files 1000000 \
            --median-kb 0.2 --sigma 0.5 --tail-frac 0 --max-mb 1
    fi
fi
TREE=$CORPUS/tree
[ -d "$TREE" ] || { echo "no tree at $TREE" >&2; exit 2; }

export QT_QPA_PLATFORM=${PLATFORM:-offscreen}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

# Warm the page cache, so that every run sees the same tree.
find "$TREE" -printf '%s\n' >/dev/null

echo "== whole scan, twice"
for _ in 1 2; do
    "$PROBE" "$TREE" 2>/dev/null
    echo
done
for ms in ${CANCELS:-1000 3500 4500 5500 6000}; do
    echo "== Cancel at $ms ms"
    "$PROBE" "$TREE" --cancel-after "$ms" 2>/dev/null | grep -E '^(rows loaded|event-loop|cancel)'
    echo
done
if [ -x /usr/bin/time ]; then
    echo "== twinhound-cli on the same tree"
    /usr/bin/time -f "wall %e s, peak RSS %M KiB" "$CLI" --method byte --hidden --no-protect "$TREE" >/dev/null
fi
