#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The content stage's hard cases, each against its yardstick at 1, 2, 4, 8 and 15 cores, warm
# cache, paired runs (bench/paired-runs.py, A B A B ...), printed as median ratios:
#
#   last-byte  N files of S MB, equal but for their last byte     vs rdfind, jdupes
#   huge-run   300,000 files of 4 KiB in 300 folders, 3,000 pairs vs find + 15 parallel readers
#                                                                  (time), jdupes (peak memory)
#   groups     20 groups x 3 identical files of S MB, one size    vs 15 parallel readers of them
#   corpus     "Byte to Byte" on the shared 100,000-file corpus   vs jdupes
#
#   bench/content-stage.sh [CASE...]
#
# Twinhound runs with --no-cache: the content stage reads every file, as on a first scan.
#
# Knobs: BUILD (default build), DATA (corpora, default /tmp/twh-content), CORES (default
# "1 2 4 8 15"), RUNS (pairs, default 5), LAST_N / LAST_MB (default 200 x 50),
# GROUP_MB (default 300), CORPUS (default the harness's 100k corpus under /tmp/twh-bench).
# The corpora are written once and kept; they need about 10 + 18 + 1.2 GB for the defaults,
# and a warm cache needs that much free memory: scale LAST_MB and GROUP_MB down to fit.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
DATA=${DATA:-/tmp/twh-content}
CORES=${CORES:-1 2 4 8 15}
RUNS=${RUNS:-5}
LAST_N=${LAST_N:-200}
LAST_MB=${LAST_MB:-50}
GROUP_MB=${GROUP_MB:-300}
CORPUS=${CORPUS:-/tmp/twh-bench/corpus-n100000-seed1/tree}
CASES=${*:-last-byte huge-run groups corpus}
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }
mkdir -p "$DATA"

make_tree() { # CASE DIR
    python3 - "$@" "$LAST_N" "$LAST_MB" "$GROUP_MB" <<'PY'
import os, random, sys
case, out, last_n, last_mb, group_mb = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])
rng = random.Random(17)
os.makedirs(out, exist_ok=True)
def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
if case == "last-byte":
    body = bytearray(rng.randbytes(last_mb << 20))
    for i in range(last_n):
        body[-1] = i % 251
        write(f"{out}/f{i:03d}", body)
elif case == "huge-run":
    # Files 100k and 100k + 1 are a pair: 3,000 pairs, 1 % of the files duplicates.
    for d in range(300):
        os.makedirs(f"{out}/d{d:03d}", exist_ok=True)
        for i in range(1000):
            n = d * 1000 + i
            if n % 100 == 0:
                pair = rng.randbytes(4096)
            write(f"{out}/d{d:03d}/f{i:04d}", pair if n % 100 < 2 else rng.randbytes(4096))
elif case == "groups":
    for g in range(20):
        body = rng.randbytes(group_mb << 20)
        for c in range(3):
            write(f"{out}/g{g:02d}c{c}", body)
PY
}

tree_of() { # CASE -> folder, written on first use
    local dir="$DATA/$1"
    [ "$1" = last-byte ] && dir="$DATA/last-byte-${LAST_N}x${LAST_MB}"
    [ "$1" = groups ] && dir="$DATA/groups-20x3x${GROUP_MB}"
    [ "$1" = corpus ] && { echo "$CORPUS"; return; }
    [ -f "$dir/.done" ] || { make_tree "$1" "$dir" >&2 && touch "$dir/.done"; }
    echo "$dir"
}

# paired-runs.py's medians: "A/B wall", "A peak MiB", "B peak MiB".
median() { awk -v key="$1" 'index($0, key) == 1 { print $(NF - 1) }' "$2"; }

pair() { # LABEL CORES A B
    local label=$1 cores=$2 a=$3 b=$4 out
    out=$(mktemp)
    # shellcheck disable=SC2086 # A is words
    python3 "$ROOT/bench/paired-runs.py" -n "$RUNS" --timeout 3600 --pin "$(seq -s, 0 $((cores - 1)))" --vs "$b" -- $a >"$out" 2>&1 || true
    printf '%-10s %-26s %2s cores  wall A/B %s  cpu A/B %s  peak A %s MiB, B %s MiB\n' \
        "$case" "$label" "$cores" "$(median 'A/B wall' "$out")" "$(median 'A/B cpu' "$out")" \
        "$(median 'A peak MiB' "$out")" "$(median 'B peak MiB' "$out")"
    rm -f "$out"
}

FLOOR=$BUILD/bench/floor # cmake --build build --target floor
readers() { # DIR: 15 parallel readers of every file, the floor of any reading finder
    if [ -x "$FLOOR" ]; then
        # bench/floor: 15 threads take the files from one list, so a few large files are read
        # on 15 threads as well (xargs below gives all of them to one cat when they are few).
        find "$1" -type f ! -name .done >"$1.list"
        echo "$FLOOR read -j 15 $1.list"
    else
        echo "sh -c 'find $1 -type f -print0 | xargs -0 -P15 -n 500 cat > /dev/null'"
    fi
}

for case in $CASES; do
    dir=$(tree_of "$case")
    cat $(find "$dir" -type f | head -n 400000) >/dev/null 2>&1 || true # warm
    for cores in $CORES; do
        twh="$CLI --no-cache --hidden $dir"
        case $case in
        last-byte)
            pair "vs rdfind" "$cores" "$twh" "rdfind -dryrun true -outputname /dev/null $dir"
            pair "vs jdupes" "$cores" "$twh" "jdupes -r -q $dir" ;;
        huge-run)
            if [ -x "$FLOOR" ]; then
                readers "$dir" >/dev/null
                pair "vs walk + 15 readers" "$cores" "$twh" \
                    "sh -c '$FLOOR walk -j 15 $dir >/dev/null && $FLOOR read -j 15 $dir.list'"
            else
                pair "vs find + 15 readers" "$cores" "$twh" "$(readers "$dir")"
            fi
            pair "vs jdupes" "$cores" "$twh" "jdupes -r -q $dir" ;;
        groups)
            pair "vs 15 readers" "$cores" "$twh" "$(readers "$dir")" ;;
        corpus)
            pair "vs jdupes" "$cores" "$twh" "jdupes -r -q $dir" ;;
        esac
    done
done
