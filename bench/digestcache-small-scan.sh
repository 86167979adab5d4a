#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A small scan beside a large digest cache, against the same scan without the cache: what the
# cache costs a scan that asks it for a few entries. Paired runs (A B A B ...) through
# bench/paired-runs.py, warm page cache.
#
#   bench/digestcache-small-scan.sh [ENTRIES] [FILES]
#
# The cache (default 3,000,000 entries, about 220 MB; sizes and inodes spread at random, every
# entry seen today so none is pruned) is written once with the sqlite3 shell (Debian package
# sqlite3) into $DATA/cache-ENTRIES/twinhound/; the folder of FILES files (default 20, seven
# sizes) beside it. The first run with it builds the index of days a cache of an earlier release
# lacks, so it is left out (a warm-up run). Knobs: BUILD (default build), DATA (default
# /tmp/twh-cache-scan), RUNS (pairs, default 10).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
DATA=${DATA:-/tmp/twh-cache-scan}
RUNS=${RUNS:-10}
ENTRIES=${1:-3000000}
FILES=${2:-20}
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "needs the sqlite3 shell" >&2; exit 2; }

cache=$DATA/cache-$ENTRIES
tree=$DATA/files-$FILES
if [ ! -f "$cache/.done" ]; then
    mkdir -p "$cache/twinhound"
    rm -f "$cache/twinhound/digests.sqlite"*
    day=$(($(date +%s) / 86400))
    # The schema of the cache's first release (no index of days): the first run adds it.
    sqlite3 "$cache/twinhound/digests.sqlite" <<SQL
PRAGMA page_size = 4096;
CREATE TABLE entries( size INTEGER NOT NULL, dev INTEGER NOT NULL, ino INTEGER NOT NULL,
 mtime INTEGER NOT NULL, ctime INTEGER NOT NULL, prefix_crc INTEGER NOT NULL, whole_crc INTEGER,
 digest_lo INTEGER, digest_hi INTEGER, seen INTEGER NOT NULL, PRIMARY KEY(size, dev, ino)) WITHOUT ROWID;
PRAGMA application_id = 1415006276;
PRAGMA user_version = 1;
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < $ENTRIES)
INSERT INTO entries SELECT abs(random()) % 20000000, 2049, i, 1700000000000000000 + i,
 1700000000000000000 + i, abs(random()) % 4294967296, abs(random()) % 4294967296, random(),
 random(), $day FROM c;
PRAGMA journal_mode = WAL;
SQL
    touch "$cache/.done"
fi
if [ ! -d "$tree" ]; then
    mkdir -p "$tree"
    for i in $(seq 1 "$FILES"); do head -c $((1000 + (i % 7) * 100)) /dev/urandom >"$tree/f$i"; done
fi
XDG_CACHE_HOME=$cache "$CLI" "$tree" >/dev/null # the index of days, once
ls -l "$cache/twinhound/digests.sqlite"
XDG_CACHE_HOME=$cache python3 "$ROOT/bench/paired-runs.py" -n "$RUNS" --warmup 1 \
    --vs "$CLI --no-cache $tree" -- "$CLI" "$tree"
