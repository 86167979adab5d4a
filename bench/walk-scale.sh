#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The walk, the memory per file and the large trees, at 1, 2, 4, 8 and 15 cores, paired runs
# (bench/paired-runs.py: A B A B ..., median of the per-pair ratios), warm cache:
#   walk      twinhound-cli --walk-only TREE   against  find TREE -type f -printf '%s %p\n'
#             on the shared 100,000-file corpus and on FLAT (1,000,000 files in 10,000 folders)
#   1m        twinhound-cli --method byte FLAT against  jdupes -r -q FLAT, then rdfind
#   huge      twinhound-cli --method byte HUGE against  jdupes -r -q HUGE (300,000 files of
#             4 KiB, one size, 1 % duplicates): wall time and peak memory
# Twinhound runs with --no-cache: a first scan, every file read as the peers read them (the
# digest cache's rescans are bench/digestcache-scan.sh's).
# Each line is "what cores: A/B wall (median A, median B), peak A and B, peak per file".
#
#   bench/walk-scale.sh [WHAT ...]      WHAT: walk 1m huge (default all three)
#
# The trees are made on first use by bench/make-flat-tree.py in $TWH_BENCH_DATA (default
# ${TMPDIR:-/tmp}/twh-bench); the 100,000-file corpus is the harness's (make-corpus.py).
# Knobs: BUILD (default build), RUNS (pairs per line, default 5), WARMUP (unpaired runs first,
# default 1), CORES (default "1 2 4 8 15":
# the first N processors, through paired-runs.py --pin).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
DATA=${TWH_BENCH_DATA:-${TMPDIR:-/tmp}/twh-bench}
RUNS=${RUNS:-5}
CORES=${CORES:-1 2 4 8 15}
CORPUS=$DATA/corpus-n100000-seed1/tree
FLAT=$DATA/flat-1m
HUGE=$DATA/huge-run-300k
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }

WHAT=("$@")
[ ${#WHAT[@]} -gt 0 ] || WHAT=(walk 1m huge)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

pins() { # the first N processors, as taskset wants them: 0,1,2
    seq -s, 0 $(($1 - 1))
}

files() { find "$1" -type f | wc -l; }

# paired LABEL CORES FILES 'B' A...: one line of figures.
paired() {
    local label=$1 n=$2 count=$3 b=$4
    shift 4
    python3 "$ROOT/bench/paired-runs.py" -n "$RUNS" --warmup "${WARMUP:-1}" --timeout 3600 --pin "$(pins "$n")" --vs "$b" -- "$@" > "$tmp/out" 2>&1 || true
    python3 - "$label" "$n" "$count" "$tmp/out" <<'PY'
import re, sys
label, cores, count, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
text = open(path).read()
def median(row):
    m = re.search(r"^" + re.escape(row) + r"\s+(\S+)\s+(\S+)\s+(\S+)", text, re.M)
    return float(m.group(2)) if m else float("nan")
ratio, a, b = median("A/B wall"), median("A wall s"), median("B wall s")
pa, pb = median("A peak MiB"), median("B peak MiB")
cpu = median("A/B cpu")
print(f"{label:<28} {cores:>2} cores: wall {ratio:.2f}x ({a:.2f} s / {b:.2f} s), cpu {cpu:.2f}x, "
      f"peak {pa:.1f} / {pb:.1f} MiB, {pa * 1048576 / count:.0f} / {pb * 1048576 / count:.0f} B a file")
if "A/B wall" not in text:
    print(text, file=sys.stderr)
PY
}

for what in "${WHAT[@]}"; do
    case $what in
    walk)
        [ -d "$CORPUS" ] || { echo "no corpus at $CORPUS: run make-corpus.py" >&2; exit 2; }
        python3 "$ROOT/bench/make-flat-tree.py" "$FLAT" --files 1000000 --folders 10000 --max-size 2000 > /dev/null
        for tree in "$CORPUS" "$FLAT/tree"; do
            count=$(files "$tree")
            for n in $CORES; do
                paired "walk-only/find $(basename "$(dirname "$tree")")" "$n" "$count" \
                    "sh -c 'exec find $tree -type f -printf \"%s %p\\n\" > /dev/null'" "$CLI" --walk-only "$tree"
            done
        done
        ;;
    1m)
        python3 "$ROOT/bench/make-flat-tree.py" "$FLAT" --files 1000000 --folders 10000 --max-size 2000 > /dev/null
        count=$(files "$FLAT/tree")
        for n in $CORES; do
            paired "byte/jdupes 1m" "$n" "$count" "jdupes -r -q $FLAT/tree" "$CLI" --no-cache --method byte "$FLAT/tree"
            if command -v rdfind > /dev/null; then
                paired "byte/rdfind 1m" "$n" "$count" \
                    "rdfind -dryrun true -outputname $tmp/rdfind.txt $FLAT/tree" "$CLI" --no-cache --method byte "$FLAT/tree"
            fi
        done
        ;;
    huge)
        python3 "$ROOT/bench/make-flat-tree.py" "$HUGE" --files 300000 --folders 300 --size 4096 > /dev/null
        count=$(files "$HUGE/tree")
        for n in $CORES; do
            paired "byte/jdupes huge run" "$n" "$count" "jdupes -r -q $HUGE/tree" "$CLI" --no-cache --method byte "$HUGE/tree"
        done
        ;;
    *)
        echo "unknown: $what (walk, 1m, huge)" >&2
        exit 2
        ;;
    esac
done
