#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the picture search's test set in OUT from pictures that Debian's packages ship:
#   OUT/originals/NAME/original.png and its derived copies beside it (50 % and 25 %, JPEG at
#   quality 90 and 40, PNG and WebP, a 3 % crop, brightness +10 %, a small caption);
#   OUT/alike/SET/*.png, pictures that look alike but are not copies of each other (the icons
#   of one theme, the light and dark forms of one wallpaper, the frames of a burst).
# Originals: the wallpapers of gnome-backgrounds (when installed), ImageMagick's built-in
# pictures and its plasma fractals (seeded, as stand-ins for photos), and with ICONS the first
# ICONS icons of adwaita-icon-theme too. Needs ImageMagick (/usr/bin/convert).
# Usage: picture-testset.sh OUT [ICONS]   (default 0: the icons are look-alikes only)
set -euo pipefail
out="$1"
icons_max="${2:-0}"
im=/usr/bin/convert
mkdir -p "$out/originals" "$out/alike"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

derive() { # derive NAME SOURCE
    local d="$out/originals/$1" src="$2"
    mkdir -p "$d"
    # Transparent icons are laid on white first, as every derived copy would show them.
    $im "$src" -background white -alpha remove -alpha off "$d/original.png"
    local o="$d/original.png"
    $im "$o" -resize 50% "$d/half.png"
    $im "$o" -resize 25% "$d/quarter.png"
    $im "$o" -quality 90 "$d/q90.jpg"
    $im "$o" -quality 40 "$d/q40.jpg"
    $im "$o" -define png:compression-level=1 "$d/converted.png"
    $im "$o" -quality 80 "$d/converted.webp"
    $im "$o" -gravity center -crop 97%x97%+0+0 +repage "$d/crop.png"
    $im "$o" -brightness-contrast 10x0 "$d/bright.png"
    local h; h=$(/usr/bin/identify -format %h "$o")
    $im "$o" -font DejaVu-Sans -pointsize $((h / 30 + 6)) -fill white -undercolor '#00000080' \
        -gravity south -annotate +0+$((h / 40)) ' Holiday 2026 ' "$d/caption.png"
}

n=0
for f in /usr/share/icons/Adwaita/512x512/*/*.png; do
    [ "$n" -ge "$icons_max" ] && break
    n=$((n + 1))
    name="icon-$(basename "$f" .png)"
    derive "$name" "$f" &
    [ $((n % 8)) -eq 0 ] && wait
done
for f in /usr/share/backgrounds/gnome/*.webp; do
    [ -f "$f" ] || continue
    derive "wallpaper-$(basename "$f" .webp)" "$f" &
done
wait
for seed in 1 2 3 4 5 6 7 8; do
    $im -seed "$seed" -size 800x600 plasma:fractal -resize 1600x1200 "$scratch/plasma$seed.png"
    derive "plasma-$seed" "$scratch/plasma$seed.png" &
done
wait
for builtin in logo wizard; do
    $im "$builtin:" "$scratch/$builtin.png"
    derive "builtin-$builtin" "$scratch/$builtin.png"
done

# The look-alikes: every icon of one theme and size (laid on white), every wallpaper in its light
# and dark form, and a burst: one subject moved across one background, frame by frame.
mkdir -p "$out/alike/icons" "$out/alike/wallpapers" "$out/alike/burst"
for f in /usr/share/icons/Adwaita/512x512/*/*.png; do
    $im "$f" -background white -alpha remove -alpha off "$out/alike/icons/$(basename "$f")"
done
for f in /usr/share/backgrounds/gnome/*.webp; do
    [ -f "$f" ] || continue
    $im "$f" -resize 1024x "$out/alike/wallpapers/$(basename "$f" .webp).png"
done
bg=/usr/share/backgrounds/gnome/adwaita-l.webp
[ -f "$bg" ] || bg="logo:"
subject=/usr/share/icons/Adwaita/512x512/devices/camera-web.png
for i in 0 1 2 3 4 5 6 7; do
    $im "$bg" -resize 1024x576! \( "$subject" -resize 200x200 \) -geometry +$((40 + i * 100))+$((150 + (i % 3) * 40)) \
        -composite "$out/alike/burst/frame$i.png"
done
echo "$out: $(find "$out/originals" -type f | wc -l) derived and original files, $(find "$out/alike" -type f | wc -l) look-alikes"
