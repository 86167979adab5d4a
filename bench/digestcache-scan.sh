#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the digest cache does to whole scans, on one generated corpus, with the page cache dropped
# before every run (as root; a note says so where it cannot be done), in paired runs A B A B:
#
#   rescan, "Byte to Byte":  with the cache filled by an earlier scan  vs  --no-cache
#   rescan, CRC32:           with the cache filled by an earlier scan  vs  --walk-only
#   first scan:              with the cache empty                      vs  --no-cache
#
# and the cache's size on disk per entry and the memory it adds. The cache lives in a temporary
# XDG_CACHE_HOME, never the user's own.
#
#   bench/digestcache-scan.sh [CORPUS]
#
# CORPUS is a folder written by the harness's make-corpus.py (default: its 100k corpus). Knobs:
# BUILD (default build), PAIRS (default 3), WARM=1 (keep the page cache: every run after the
# first reads from memory, which shows the CPU the cache costs rather than the disk it spares).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
DATA=${TWH_BENCH_DATA:-${TMPDIR:-/tmp}/twh-bench}
CORPUS=${1:-$DATA/corpus-n100000-seed1}
TREE=$CORPUS/tree
PAIRS=${PAIRS:-3}
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }
[ -d "$TREE" ] || { echo "no corpus at $CORPUS: run make-corpus.py of the bench harness" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME=$tmp/cache
CACHE=$XDG_CACHE_HOME/twinhound/digests.sqlite

drop() {
    [ "${WARM:-0}" = 1 ] && return
    sync
    if [ -w /proc/sys/vm/drop_caches ]; then
        echo 3 > /proc/sys/vm/drop_caches
    else
        echo "note: cannot drop the page cache here (not root): warm runs" >&2
    fi
}
forget() { rm -f "$CACHE" "$CACHE-wal" "$CACHE-shm"; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores$([ "${WARM:-0}" = 1 ] && echo ', page cache kept (WARM=1)')"

# Paired runs: before each run `prep` (forget the cache or not) and a drop of the page cache.
paired() {
    local label=$1 prepA=$2 a=$3 prepB=$4 b=$5
    : > "$tmp/pairs"
    for _ in $(seq "$PAIRS"); do
        eval "$prepA"; drop
        /usr/bin/time -f "%e %M" -o "$tmp/ta" sh -c "$a" > "$tmp/outA" 2> /dev/null
        eval "$prepB"; drop
        /usr/bin/time -f "%e %M" -o "$tmp/tb" sh -c "$b" > "$tmp/outB" 2> /dev/null
        echo "$(cat "$tmp/ta") $(cat "$tmp/tb")" >> "$tmp/pairs"
    done
    python3 - "$label" "$tmp/pairs" <<'PY'
import statistics, sys
label, path = sys.argv[1], sys.argv[2]
rows = [list(map(float, l.split())) for l in open(path) if l.strip()]
med = lambda i: statistics.median(r[i] for r in rows)
ratios = [r[0] / r[2] for r in rows]
ratio = statistics.median(ratios)
print(f"{label}: wall A/B {ratio:.2f} [{min(ratios):.2f}-{max(ratios):.2f}] (A {med(0):.2f} s, B {med(2):.2f} s), "
      f"peak RSS A {med(1) / 1024:.1f} MiB, B {med(3) / 1024:.1f} MiB")
PY
}

BYTE="$CLI --method byte --hidden $TREE"
CRC="$CLI --method crc --hidden $TREE"

# The groups first: with and without the cache, empty and filled, they must be the same bytes.
forget
$BYTE --no-cache > "$tmp/plain.txt" 2> /dev/null
$BYTE > "$tmp/first.txt" 2> /dev/null
$BYTE > "$tmp/again.txt" 2> /dev/null
$CRC --no-cache > "$tmp/crc-plain.txt" 2> /dev/null
$CRC > "$tmp/crc-first.txt" 2> /dev/null
$CRC > "$tmp/crc-again.txt" 2> /dev/null
cmp -s "$tmp/plain.txt" "$tmp/first.txt" && cmp -s "$tmp/plain.txt" "$tmp/again.txt" &&
    cmp -s "$tmp/crc-plain.txt" "$tmp/crc-first.txt" && cmp -s "$tmp/crc-plain.txt" "$tmp/crc-again.txt" ||
    { echo "FAIL: the groups differ with the cache" >&2; exit 1; }
echo "groups: the same with and without the cache ($(grep -c . "$tmp/plain.txt") paths, byte and crc)"

# The cache as a byte scan leaves it.
forget
$BYTE > /dev/null 2>&1
entries=$(sqlite3 "$CACHE" "select count(*) from entries")
whole=$(sqlite3 "$CACHE" "select count(*) from entries where whole_crc is not null")
bytes=$(du -cb "$CACHE"* | tail -1 | cut -f1)
files=$(find "$TREE" -type f | wc -l)
echo "cache after one byte scan: $entries entries ($whole read whole) of $files files," \
     "$bytes bytes on disk, $((bytes / entries)) bytes per entry"

paired "rescan byte: cache vs --no-cache" ":" "$BYTE" ":" "$BYTE --no-cache"
$CRC > /dev/null 2>&1 # a crc scan fills in the whole-file CRCs
paired "rescan crc: cache vs --walk-only" ":" "$CRC" ":" "$CLI --walk-only --hidden $TREE"
paired "first scan byte: empty cache vs --no-cache" "forget" "$BYTE" ":" "$BYTE --no-cache"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
