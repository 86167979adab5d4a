#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the two .deb packages from a build tree with CPack and checks them as a packager would:
# lintian finds no error and no warning (its info tags are printed), twinhound-cli depends on no
# graphical library, the AppStream metainfo validates, and the icons have the sizes their
# folders name.
#
#   check-debs.sh BUILD_FOLDER WORK_FOLDER
set -euo pipefail
export LC_ALL=C

build=${1:?usage: check-debs.sh BUILD_FOLDER WORK_FOLDER}
work=${2:?usage: check-debs.sh BUILD_FOLDER WORK_FOLDER}
fail() { echo "packages: FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 5 "$work/cpack.log")"
cli=$(echo "$work"/twinhound-cli_*.deb)
gui=$(echo "$work"/twinhound_*.deb)
[ -f "$cli" ] || fail "no twinhound-cli package"
[ -f "$gui" ] || fail "no twinhound package"

# --fail-on error,warning: an info tag is reported, not failed.
if ! lintian --display-info --fail-on error,warning "$cli" "$gui" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian reports errors or warnings (above)"
fi
grep -v 'running with root privileges' "$work/lintian.log" || true
# Packages built with Debian's flags (TWH_DEB_HARDENED=1, as ./test's debian configuration sets)
# carry every hardening feature: fortified functions, stack protector, relro and bindnow.
if [ "${TWH_DEB_HARDENED:-0}" = 1 ] && grep 'hardening-' "$work/lintian.log" >&2; then
    fail "built with Debian's flags, yet lintian finds hardening missing (above)"
fi

# The command-line package: QtCore, libdeflate, the digest cache's SQLite and xxhash, the picture
# search's codec libraries (JPEG, PNG, WebP, TIFF, HEIF), and the C and C++ runtimes, nothing with a
# window.
depends=$(dpkg-deb -f "$cli" Depends)
for dep in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
    case "$dep" in
        libc6 | libgcc-s1 | libstdc++6 | libqt6core6 | libdeflate0 | libsqlite3-0 | libxxhash0) ;;
        libjpeg62-turbo | libpng16-16 | libwebp7 | libtiff6 | libheif1) ;;
        *) fail "twinhound-cli depends on $dep (Depends: $depends)" ;;
    esac
done
# ... and so does everything those pull in, where apt knows the packages.
if closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances libqt6core6 libdeflate0 libsqlite3-0 libxxhash0 libjpeg62-turbo libpng16-16 libwebp7 libtiff6 libheif1 2>/dev/null | grep -v '^ ') && [ -n "$closure" ]; then
    gui_libs=$(echo "$closure" | grep -E '^(libqt6gui|libqt6widgets|libqt6dbus|libx11-|libxcb|libgl1|libglx|libegl|libwayland|libcanberra)' || true)
    [ -z "$gui_libs" ] || fail "twinhound-cli's dependencies pull in: $(echo $gui_libs)"
fi

# The installed files of the desktop package: metainfo and icons.
mkdir -p "$work/gui"
dpkg-deb -x "$gui" "$work/gui"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$work"/gui/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; fail "the AppStream metainfo does not validate"; }
fi
for s in 16 22 24 32 48 64 128 256; do
    png="$work/gui/usr/share/icons/hicolor/${s}x${s}/apps/twinhound.png"
    [ -f "$png" ] || fail "no ${s}x${s} icon"
    file "$png" | grep -q ", $s x $s," || fail "the ${s}x${s} icon is $(file -b "$png")"
done
[ -f "$work/gui/usr/share/icons/hicolor/scalable/apps/twinhound.svg" ] || fail "no scalable icon"
echo "packages: OK: $(basename "$cli") $(basename "$gui")"
