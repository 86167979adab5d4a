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

if command -v clang-tidy >/dev/null && [ -f "$build/compile_commands.json" ]; then
    files=$(git ls-files '*.cpp' | grep -E '^(app|cli|engine|platform|results|session|ui)/')
    # clang cannot read GCC's precompiled headers (TWH_PCH): clang-tidy gets the commands
    # without them, so every file is read with its own includes only.
    commands="$build/clang-tidy-commands"
    mkdir -p "$commands"
    sed -E 's# -Winvalid-pch -include [^ "]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
        >"$commands/compile_commands.json"
    # The matcher checks read a library's files eight to a unit, as a unity build compiles
    # them: most of their time goes into walking the Qt and library headers, once a unit
    # instead of once a file, and they find the same in an included file as in a file of its
    # own. The analyser looks only at the functions of a unit's own file, so its checks read
    # each file alone, with the include check (a unit is nothing but includes of .cpp files).
    units="$build/clang-tidy-units"
    unit_files=$("$root/scripts/tidy-units" "$commands" "$units" $files)
    matchers="-clang-analyzer-*,-bugprone-suspicious-include"
    analyser="-bugprone-*,-performance-*,bugprone-suspicious-include"
    tidy_one() {
        clang-tidy --config-file="$root/.clang-tidy" -p "$1" --quiet --checks="$2" \
            --extra-arg=-Wno-unknown-warning-option "$3" || { echo "clang-tidy failed on $3"; return 1; }
    }
    export -f tidy_one
    export root
    if ! { for u in $unit_files; do printf '%s\0%s\0%s\0' "$units" "$matchers" "$u"; done
           for f in $files; do printf '%s\0%s\0%s\0' "$commands" "$analyser" "$root/$f"; done; } |
        xargs -0 -n 3 -P "${TWH_JOBS:-$(nproc)}" bash -c 'tidy_one "$@"' _ >"$build/clang-tidy.log" 2>&1; then
        grep -E 'warning:|error:|clang-tidy failed' "$build/clang-tidy.log" | sort -u >&2 || cat "$build/clang-tidy.log" >&2
        echo "clang-tidy found the problems above." >&2
        exit 1
    fi
    echo "clang-tidy: no findings."
else
    echo "clang-tidy or $build/compile_commands.json is missing: the clang-tidy check is skipped."
fi
