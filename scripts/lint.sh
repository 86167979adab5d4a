#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The source checks of ./test: every C++ file is formatted as .clang-format says, and the
# libraries and programs pass the checks of .clang-tidy. Takes the build folder whose
# compile_commands.json clang-tidy reads (a configured one is enough: nothing generated is
# read), and runs TWH_JOBS checks at a time. A missing tool is said and skipped.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cd "$root"

if command -v clang-format >/dev/null; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    echo "clang-format: every file is formatted."
else
    echo "clang-format is not installed: the format check is skipped."
fi

if command -v run-clang-tidy >/dev/null && [ -f "$build/compile_commands.json" ]; then
    files=$(git ls-files '*.cpp' | grep -E '^(app|cli|engine|platform|results|session|ui)/')
    # clang cannot read GCC's precompiled headers (TWH_PCH): clang-tidy gets the commands
    # without them, so every file is read with its own includes only.
    commands="$build/clang-tidy-commands"
    mkdir -p "$commands"
    sed -E 's# -Winvalid-pch -include [^ "]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
        >"$commands/compile_commands.json"
    if ! run-clang-tidy -p "$commands" -j "${TWH_JOBS:-$(nproc)}" -quiet -extra-arg=-Wno-unknown-warning-option $files >"$build/clang-tidy.log" 2>&1; then
        grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u >&2 || cat "$build/clang-tidy.log" >&2
        echo "clang-tidy found the problems above." >&2
        exit 1
    fi
    echo "clang-tidy: no findings."
else
    echo "clang-tidy or $build/compile_commands.json is missing: the clang-tidy check is skipped."
fi
