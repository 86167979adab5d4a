#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a program's options and its man page name the same options, and that --help and
--version answer and exit without a display.

    check-man-options.py PROGRAM MAN-PAGE [PARSER-SOURCE]

The program's options are those its --help lists (a line that begins, indented by at most four
spaces, with an option, "-h, --help" naming two); the man page's are the tags of the entries
(.TP or .TQ) under .SH OPTIONS. With PARSER-SOURCE (the C++ file whose tables hold the options,
as {"--name", ...} entries), every option the parser accepts must be in --help too. Each
difference is named with what to add where."""

import os
import re
import subprocess
import sys

# Where each program's --help text is written.
HELP_TEXT = {"twinhound-cli": "cliUsage() in cli/options.cpp", "twinhound": "answeredInfoOption() in app/main.cpp"}
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z0-9][A-Za-z0-9-]*)")


def help_options(text):
    found = set()
    for line in text.splitlines():
        match = re.match(r"^ {1,4}(-\S.*)$", line)
        if not match:
            continue
        # The option column ends at the first run of two spaces (the description follows).
        column = re.split(r" {2,}", match.group(1))[0]
        for part in column.split(","):
            words = part.split()
            if words and words[0].startswith("-"):
                found.add(words[0])
    return found


def roff_text(line):
    """A roff line without its macro, font changes and quotes, with \\- as -."""
    line = re.sub(r"^\.\w+\s*", "", line)
    line = re.sub(r"\\f[BIRP]|\\f\(..", "", line)
    return line.replace("\\-", "-").replace('"', " ")


def man_options(text):
    found = set()
    in_options = False
    tag_next = False
    for line in text.splitlines():
        if line.startswith(".SH"):
            in_options = line.split(None, 1)[1:] == ["OPTIONS"]
            continue
        if not in_options:
            continue
        if line.startswith((".TP", ".TQ")):
            tag_next = True
            continue
        if tag_next:
            tag_next = False
            found.update(m for m in OPTION.findall(roff_text(line)))
    return found


def parser_options(text):
    return set(re.findall(r'\{"(-[^"]+)",', text))


def run(program, argument):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    try:
        done = subprocess.run([program, argument], env=env, capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None, f"{os.path.basename(program)} {argument} did not exit within 60 s"
    if done.returncode != 0 or not done.stdout.strip():
        return None, (f"{os.path.basename(program)} {argument} exited with {done.returncode} and printed "
                      f"{done.stdout!r} (stderr {done.stderr.strip()!r}); it should print to stdout and exit 0, "
                      "without a display")
    return done.stdout, None


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    program, man_page = argv[1], argv[2]
    name = os.path.basename(program)
    page = os.path.relpath(man_page, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    problems = []

    usage, error = run(program, "--help")
    if error:
        problems.append(error)
    version, error = run(program, "--version")
    if error:
        problems.append(error)
    elif not version.splitlines()[0].startswith(name + " "):
        problems.append(f"{name} --version printed {version.splitlines()[0]!r}: its first line should be "
                        f"'{name} VERSION'")

    with open(man_page, encoding="utf-8") as f:
        documented = man_options(f.read())
    if usage is not None:
        listed = help_options(usage)
        for option in sorted(listed - documented):
            problems.append(f"{name} --help lists {option}, {page} does not: add a .TP entry for {option} "
                            f"under .SH OPTIONS in {page}")
        for option in sorted(documented - listed):
            problems.append(f"{page} documents {option}, {name} --help does not list it: add {option} to "
                            f"the --help text of {name} ({HELP_TEXT.get(name, 'its main()')}) (or take it out of {page} if the program lost it)")
        if len(argv) == 4:
            with open(argv[3], encoding="utf-8") as f:
                accepted = parser_options(f.read())
            source = os.path.basename(argv[3])
            for option in sorted(accepted - listed):
                problems.append(f"{name} accepts {option} ({source}), but --help does not list it: add it to "
                                f"the --help text ({HELP_TEXT.get(name, 'its main()')}) and a .TP entry under .SH OPTIONS in {page}")
            for option in sorted(listed - accepted):
                problems.append(f"{name} --help lists {option}, but {source} has no {{\"{option}\", ...}} entry "
                                "for it")

    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"{name}: {len(documented)} options, the same in --help and {page}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
