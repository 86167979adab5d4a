#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Time twinhound-cli's walk against find on the same tree, in one run.

  bench/run-walk.py TREE [--runs N] [--warmup W] [--cli PATH] [--cold]

Times, on the same tree and in turn:
  find      find TREE -type f -printf '%s %p\\n' > /dev/null
  walk      twinhound-cli --walk-only --hidden --no-protect TREE
            (walk, record, sort and fill the file table; no comparison)
  zero      twinhound-cli --method zero --hidden --no-protect TREE > /dev/null
            (the same walk, recording only the empty files, then listing them)
and prints the median wall time, user+sys CPU and peak RSS of each, the ratio of each to find
and the peak RSS per file walked. Warm cache by default (W warm-up runs of each command
first); --cold drops the page cache before every run (root only).
Peak RSS comes from GNU time (/usr/bin/time -f %M, Debian package `time`).
Standard library only.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

GNU_TIME = "/usr/bin/time"


def drop_caches():
    subprocess.run(["sync"], check=True)
    with open("/proc/sys/vm/drop_caches", "w") as fh:
        fh.write("3\n")


def one_run(argv, stdout_to_null, cold):
    if cold:
        drop_caches()
    cmd = [GNU_TIME, "-f", "TWH-TIME %e %U %S %M"] + argv
    t0 = time.perf_counter()
    p = subprocess.run(cmd, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL if stdout_to_null else subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True, errors="replace")
    wall = time.perf_counter() - t0
    if p.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (p.returncode, " ".join(argv), p.stderr))
    m = re.search(r"TWH-TIME ([\d.]+) ([\d.]+) ([\d.]+) (\d+)", p.stderr)
    cpu = float(m.group(2)) + float(m.group(3)) if m else float("nan")
    rss_kb = int(m.group(4)) if m else 0
    files = None
    fm = re.search(r"^Files : (\d+)$", p.stderr, re.M)
    if fm:
        files = int(fm.group(1))
    return wall, cpu, rss_kb, files


def measure(label, argv, runs, warmup, cold, stdout_to_null=True):
    for _ in range(0 if cold else warmup):
        one_run(argv, stdout_to_null, False)
    samples = [one_run(argv, stdout_to_null, cold) for _ in range(runs)]
    return {
        "label": label,
        "wall": statistics.median(s[0] for s in samples),
        "wall_min": min(s[0] for s in samples),
        "cpu": statistics.median(s[1] for s in samples),
        "rss_kb": max(s[2] for s in samples),
        "files": samples[-1][3],
    }


def count_find(tree):
    out = subprocess.run(["find", tree, "-type", "f", "-printf", "x"], stdout=subprocess.PIPE, check=True)
    return len(out.stdout)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("tree")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--cli", default=os.path.join(here, "..", "build", "bin", "twinhound-cli"))
    ap.add_argument("--cold", action="store_true", help="drop the page cache before every run (root)")
    ap.add_argument("--no-zero", action="store_true", help="leave out the zero-size run")
    a = ap.parse_args(argv)
    if not os.path.isdir(a.tree):
        ap.error("not a folder: " + a.tree)
    if not os.access(GNU_TIME, os.X_OK):
        ap.error(GNU_TIME + " is missing: apt-get install time")
    if not os.access(a.cli, os.X_OK):
        ap.error("no twinhound-cli at " + a.cli + " (build first, or give --cli)")

    regular = count_find(a.tree)
    common = ["--hidden", "--no-protect", a.tree]
    results = [measure("find", ["find", a.tree, "-type", "f", "-printf", "%s %p\\n"], a.runs, a.warmup, a.cold),
               measure("walk", [a.cli, "--walk-only"] + common, a.runs, a.warmup, a.cold)]
    if not a.no_zero:
        results.append(measure("zero", [a.cli, "--method", "zero"] + common, a.runs, a.warmup, a.cold))

    base = results[0]["wall"]
    print("tree: %s (%d regular files by find; %s cache, median of %d)"
          % (a.tree, regular, "cold" if a.cold else "warm", a.runs))
    print("%-6s %9s %9s %9s %8s %10s %10s %12s" % ("", "wall s", "min s", "cpu s", "x find", "peak MiB",
                                                  "B/file", "files kept"))
    for r in results:
        print("%-6s %9.3f %9.3f %9.3f %8.2f %10.1f %10.0f %12s"
              % (r["label"], r["wall"], r["wall_min"], r["cpu"], r["wall"] / base, r["rss_kb"] / 1024.0,
                 r["rss_kb"] * 1024.0 / max(regular, 1), "" if r["files"] is None else r["files"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
