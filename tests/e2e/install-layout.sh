#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a folder of the build tree (never system-wide) and checks what a
# package would hold: every file in its standard place under the prefix, a desktop entry the
# freedesktop validator accepts, a command-line program that runs from there, and a desktop
# program that finds its data folder at ../share/twinhound from its own executable (F1 opens
# PREFIX/share/twinhound/help.html; the desktop's opener is replaced by one that writes down
# what it was given). The last check needs an X display and xdotool; without them it is left out.
#
#   install-layout.sh BUILD_FOLDER WORK_FOLDER
set -euo pipefail
export LC_ALL=C

build=${1:?usage: install-layout.sh BUILD_FOLDER WORK_FOLDER}
work=${2:?usage: install-layout.sh BUILD_FOLDER WORK_FOLDER}
fail() { echo "install: FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(tail -n 5 "$work/install.log")"

for f in bin/twinhound bin/twinhound-cli share/twinhound/help.html share/twinhound/end.wav \
         share/applications/twinhound.desktop share/icons/hicolor/64x64/apps/twinhound.png \
         share/icons/hicolor/scalable/apps/twinhound.svg share/mime/packages/twinhound-session.xml \
         share/man/man1/twinhound-cli.1.gz share/man/man1/twinhound.1.gz \
         share/metainfo/org.twinhound.Twinhound.metainfo.xml share/doc/twinhound/copyright \
         share/doc/twinhound-cli/copyright $(for s in 16 22 24 32 48 64 128 256; do
             echo "share/icons/hicolor/${s}x${s}/apps/twinhound.png"; done); do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/twinhound" ] && [ -x "$prefix/bin/twinhound-cli" ] || fail "the programs are not executable"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/twinhound.desktop" || fail "the installed desktop entry is not valid"
fi

# The installed command-line program finds a pair of twins.
tree="$work/tree"
mkdir -p "$tree/a" "$tree/b"
printf 'twin' >"$tree/a/x"
printf 'twin' >"$tree/b/y"
printf 'solo' >"$tree/a/z"
out=$("$prefix/bin/twinhound-cli" "$tree" 2>/dev/null) || fail "the installed twinhound-cli failed"
[ "$out" = "$(printf '%s\n%s' "$tree/a/x" "$tree/b/y")" ] || fail "twinhound-cli printed: $out"

# The installed desktop program opens its own help page.
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "install: no X display or no xdotool: the help-page check is left out"
    rm -rf "$work"
    exit 0
fi
mkdir -p "$work/fakebin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
opened="$work/opened.txt"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$opened" >"$work/fakebin/xdg-open"
chmod +x "$work/fakebin/xdg-open"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache"
export XDG_RUNTIME_DIR="$work/runtime" PATH="$work/fakebin:$PATH"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-bus"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$prefix/bin/twinhound" >"$work/app.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
deadline=$((SECONDS + 30))
win=
while [ -z "$win" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no main window"
    kill -0 "$app" 2>/dev/null || fail "the installed program exited: $(tail -n 5 "$work/app.log")"
    win=$(xdotool search --onlyvisible --pid "$app" --name '^Twinhound$' 2>/dev/null | head -n1 || true)
    sleep 0.02
done
# F1 again every two seconds until the opener was called: a key sent before the window takes
# input is lost.
while [ ! -s "$opened" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "F1 opened nothing"
    xdotool windowfocus --sync "$win" && xdotool key F1
    again=$((SECONDS + 2))
    while [ ! -s "$opened" ] && [ "$SECONDS" -lt "$again" ]; do sleep 0.02; done
done
url=$(head -n1 "$opened")
url=${url#file://}
[ "$(printf '%b' "${url//%/\\x}")" = "$prefix/share/twinhound/help.html" ] || fail "F1 opened: $(cat "$opened")"
echo "install: passed"
kill "$app"
wait "$app" 2>/dev/null || true
trap - EXIT
rm -rf "$work"
