#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Twinhound needs to build, test and run, and configures and builds
# it in build/. Sourced by ./run and ./test. Packages that are already installed are left alone
# (naming an installed package to apt-get would upgrade it).
set -euo pipefail

TWH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TWH_BUILD="${TWH_BUILD:-$TWH_ROOT/build}"

twh_packages=(
    cmake ninja-build g++ clang pkg-config
    qt6-base-dev libcanberra-dev libgtest-dev libgmock-dev libbenchmark-dev libdeflate-dev
    xvfb xauth x11-utils xdotool imagemagick desktop-file-utils dbus xdg-utils
    time dpkg-dev file python3 lintian appstream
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

# twh_build DIR [CMAKE-OPTION...]: configures DIR when it is new or options are given (so that a
# changed option reaches an existing build), then builds it.
twh_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
        cmake -S "$TWH_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" -j"$(nproc)"
}
