#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture search's cost on 1,000 JPEG photos of 12 megapixels (4000 x 3000), against its
# floor: decoding each at 1/8 scale with libjpeg-turbo's djpeg, on all cores at once.
#   bench/pictures-hash.sh CORPUS [TWINHOUND-CLI]
# CORPUS is made when it holds no photos yet: ten seeded plasma fractals, each written at 100
# JPEG qualities by cjpeg (libjpeg-turbo-progs), about 3 GB. Needs ImageMagick; the pairs are timed by
# bench/paired-runs.py.
set -euo pipefail
paired="$(cd "$(dirname "$0")" && pwd)/paired-runs.py"
corpus="$1"
cli="${2:-build/bin/twinhound-cli}"
mkdir -p "$corpus"
if [ "$(find "$corpus" -name '*.jpg' | wc -l)" -lt 1000 ]; then
    for seed in 0 1 2 3 4 5 6 7 8 9; do
        /usr/bin/convert -seed "$seed" -size 1000x750 plasma:fractal -resize 4000x3000! "$corpus/base$seed.ppm" &
    done
    wait
    seq 0 999 | xargs -P "$(nproc)" -I{} sh -c \
        'n={}; cjpeg -quality $((1 + n % 100)) "'"$corpus"'/base$((n / 100)).ppm" > "'"$corpus"'/photo$n.jpg"'
    rm -f "$corpus"/base*.ppm
fi
echo "corpus: $(find "$corpus" -name '*.jpg' | wc -l) JPEGs, $(du -sh "$corpus" | cut -f1)"
# The floor: every photo decoded at 1/8 by djpeg, one process a photo, on all cores.
floor="find $corpus -name *.jpg -print0 | xargs -0 -P $(nproc) -n 1 djpeg -scale 1/8 -outfile /dev/null"
"$paired" -n 5 --timeout 600 --vs "sh -c '$floor'" -- "$cli" --similar-pictures --no-cache -q "$corpus"
# A rescan with the digest cache against the walk alone.
"$cli" --similar-pictures -q "$corpus" >/dev/null 2>&1
"$paired" -n 5 --timeout 600 --vs "$cli --walk-only -q $corpus" -- "$cli" --similar-pictures -q "$corpus"
