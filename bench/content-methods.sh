#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times twinhound-cli's content methods ("Byte to Byte", CRC32) against the peers and the read
# limits on one generated corpus, warm cache, and prints paired ratios.
#
#   bench/content-methods.sh [CORPUS]
#
# CORPUS is a folder written by the harness's make-corpus.py (default: its 100k corpus). The
# harness (make-corpus.py, run-peers.sh, check-groups.py) is taken from $BENCH_HARNESS, by
# default ../shared/bench beside the repository. Knobs: BUILD (default build), PAIRS (paired
# runs, default 7), RUNS (harness runs per row, default 5), SKIP_HARNESS=1 (paired runs only),
# CPUS (e.g. "0,1": both sides of the paired runs pinned to these processors with taskset, to see
# a smaller machine), TWH_READERS (reader threads of the content stage; default the usable
# cores, at most 16, and at most 8 when most files compared are under 1 MiB).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
HARNESS=${BENCH_HARNESS:-$ROOT/../shared/bench}
HARNESS=$(cd "$HARNESS" && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/twinhound-cli
DATA=${TWH_BENCH_DATA:-${TMPDIR:-/tmp}/twh-bench}
CORPUS=${1:-$DATA/corpus-n100000-seed1}
TREE=$CORPUS/tree
PAIRS=${PAIRS:-7}
[ -x "$CLI" ] || { echo "build $CLI first" >&2; exit 2; }
[ -d "$TREE" ] || { echo "no corpus at $CORPUS: run $HARNESS/make-corpus.py" >&2; exit 2; }

if [ "${SKIP_HARNESS:-0}" != 1 ]; then
    # Hidden files count, as they do for jdupes, so both must give the same groups.
    TWH_CMD="$CLI --method byte --hidden" TWH_FORMAT=blocks TWH_LABEL=twinhound-byte \
        ONLY="twinhound-byte jdupes rdfind fdupes rmlint-hidden read-all-1 read-all-P floor-1 floor-P" \
        "$HARNESS/run-peers.sh" "$CORPUS"
    TWH_CMD="$CLI --method crc --hidden" TWH_FORMAT=blocks TWH_LABEL=twinhound-crc \
        ONLY="twinhound-crc jdupes read-all-1 read-all-P crc-all-1" \
        "$HARNESS/run-peers.sh" "$CORPUS"
fi

# Paired runs, A B A B ..., so that the machine's drift hits both sides alike. Prints the
# median wall-time ratio and the peak RSS of each side.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
paired() {
    local label=$1 a=$2 b=$3
    : > "$tmp/pairs"
    local pin=()
    [ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")
    for _ in $(seq "$PAIRS"); do
        "${pin[@]}" /usr/bin/time -f "%e %M" -o "$tmp/ta" sh -c "$a" > /dev/null 2>&1
        "${pin[@]}" /usr/bin/time -f "%e %M" -o "$tmp/tb" sh -c "$b" > /dev/null 2>&1
        echo "$(cat "$tmp/ta") $(cat "$tmp/tb")" >> "$tmp/pairs"
    done
    python3 - "$label" "$tmp/pairs" <<'PY'
import statistics, sys
label, path = sys.argv[1], sys.argv[2]
rows = [list(map(float, l.split())) for l in open(path) if l.strip()]
ratio = statistics.median(r[0] / r[2] for r in rows)
print(f"{label}: wall A/B {ratio:.2f} (A {statistics.median(r[0] for r in rows):.2f} s,"
      f" B {statistics.median(r[2] for r in rows):.2f} s), peak RSS A/B"
      f" {statistics.median(r[1] for r in rows) / statistics.median(r[3] for r in rows):.2f}"
      f" ({statistics.median(r[1] for r in rows) / 1024:.1f} / {statistics.median(r[3] for r in rows) / 1024:.1f} MiB)")
PY
}

find "$TREE" -type f -print0 | xargs -0 cat > /dev/null 2>&1 || true  # warm the page cache
# read-all-1: every byte of every candidate with one reader (the harness's reader and list).
cc -O2 -pthread -o "$tmp/readfiles" "$HARNESS/readfiles.c"
python3 "$HARNESS/candidates.py" "$TREE" "$tmp/cand" > /dev/null
paired "byte vs jdupes -r -H -q" "$CLI --method byte --hidden $TREE" "jdupes -r -H -q $TREE"
paired "byte vs rdfind" "$CLI --method byte --hidden $TREE" "rdfind -dryrun true -outputname $tmp/rd $TREE"
paired "crc vs jdupes -r -H -q" "$CLI --method crc --hidden $TREE" "jdupes -r -H -q $TREE"
paired "crc vs read-all-1" "$CLI --method crc --hidden $TREE" "$tmp/readfiles < $tmp/cand"
paired "walk only vs find -printf %s" "$CLI --walk-only --hidden $TREE" "find $TREE -type f -printf '%s\n'"

# The groups: the byte method must give exactly jdupes -H's groups (check-groups.py names the
# policy that matched).
"$CLI" --method byte --hidden "$TREE" > "$tmp/byte.txt" 2> /dev/null
"$CLI" --method crc --hidden "$TREE" > "$tmp/crc.txt" 2> /dev/null
jdupes -r -H -q "$TREE" > "$tmp/jdupes.txt"
for f in byte crc jdupes; do
    echo -n "$f: "
    python3 "$HARNESS/check-groups.py" "$CORPUS" blocks "$tmp/$f.txt" | tail -1
done
