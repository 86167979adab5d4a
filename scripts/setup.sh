#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Twinhound needs, and configures and builds it in build/. Sourced by
# ./run, which installs what building and running the programs needs (twh_run_packages), and by
# ./test, which installs the test and release tools as well (twh_test_packages). Packages that
# are already installed are left alone (naming an installed package to apt-get would upgrade it).
set -euo pipefail

TWH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TWH_BUILD="${TWH_BUILD:-$TWH_ROOT/build}"

# Building the two programs and running the window: the compiler and build tools, the libraries
# and Qt's translation tools; at run time Qt's own translations, the picture viewer's image and
# SVG plugins, Wayland, and xdg-utils to open files with the desktop's programs.
twh_run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libcanberra-dev libasound2-dev libdeflate-dev libsqlite3-dev libxxhash-dev
    libjpeg62-turbo-dev libpng-dev libwebp-dev libtiff-dev libheif-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    qt6-image-formats-plugins libqt6svg6 qt6-wayland xdg-utils
)
# The tests, the source checks, the other compilers' builds, the package and release checks.
twh_test_packages=(
    "${twh_run_packages[@]}"
    clang clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool imagemagick openbox weston desktop-file-utils dbus
    time dpkg-dev file python3 lintian appstream locales git
    btrfs-progs xfsprogs libcap2-bin
    libjpeg-turbo-progs libheif-examples adwaita-icon-theme fonts-dejavu-core
)

twh_install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Generates a locale (e.g. de_DE.UTF-8) that is not there yet; the tests run once under it.
twh_ensure_locale() {
    local want="$1" norm
    norm="$(echo "$want" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')"
    locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$norm" && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Generating the locale $want" >&2
    "${sudo[@]}" sed -i "s/^# *\($want .*\)/\1/" /etc/locale.gen
    grep -q "^$want " /etc/locale.gen || echo "$want UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
}

# twh_configure DIR [CMAKE-OPTION...]: configures DIR when it is new or options are given (so
# that a changed option reaches an existing build).
twh_configure() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
        cmake -S "$TWH_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    fi
}

# twh_build DIR [CMAKE-OPTION...]: configures DIR as twh_configure does, then builds it with
# TWH_JOBS parallel jobs (all processors unless told).
twh_build() {
    twh_configure "$@"
    cmake --build "$1" -j"${TWH_JOBS:-$(nproc)}"
}
