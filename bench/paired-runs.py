#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times two commands in turn (A B A B ...) as whole processes and prints, for each figure, the
minimum, median and maximum: wall, user, system and CPU seconds and peak memory (MiB) of A and
of B, and the per-pair ratios A/B of wall, user and CPU time. Paired runs see the same load, so
the ratio stays readable on a busy machine where the absolute times do not.

    bench/paired-runs.py [-n RUNS] [--warmup N] [--pin CPUS] [--timeout S] --vs 'B' -- A...

A is a command and its arguments, B one shell command line. --pin runs both on the given
processors (taskset's list, e.g. 0,1,2). Each row reads "NAME  min  median  max". A peak is the
largest resident size of the process and the children it waited for; a command smaller than this
script's own forked copy (about 15 MiB) shows that floor."""

import argparse
import os
import statistics
import subprocess
import sys
import time


def run_once(argv, pin, deadline):
    if pin:
        argv = ["taskset", "-c", pin] + argv
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            proc.kill()
            pid, status, usage = os.wait4(proc.pid, 0)
            raise TimeoutError(" ".join(argv))
        time.sleep(0.002)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return {
        "wall s": wall,
        "user s": usage.ru_utime,
        "sys s": usage.ru_stime,
        "cpu s": usage.ru_utime + usage.ru_stime,
        "peak MiB": usage.ru_maxrss / 1024.0,
        "exit": proc.returncode,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-n", type=int, default=5, help="pairs counted (default 5)")
    parser.add_argument("--warmup", type=int, default=1, help="runs of each first, not counted")
    parser.add_argument("--pin", default="", help="processors for both commands (taskset -c)")
    parser.add_argument("--timeout", type=float, default=600, help="seconds for the whole call")
    parser.add_argument("--vs", required=True, help="command B, one shell command line")
    parser.add_argument("a", nargs=argparse.REMAINDER, help="-- command A and its arguments")
    args = parser.parse_args()
    a = args.a[1:] if args.a and args.a[0] == "--" else args.a
    if not a:
        parser.error("command A is missing (after --)")
    b = ["sh", "-c", args.vs]
    deadline = time.monotonic() + args.timeout
    for _ in range(args.warmup):
        run_once(a, args.pin, deadline)
        run_once(b, args.pin, deadline)
    runs = {"A": [], "B": []}
    for _ in range(args.n):
        runs["A"].append(run_once(a, args.pin, deadline))
        runs["B"].append(run_once(b, args.pin, deadline))
    print("A = " + " ".join(a))
    print("B = " + args.vs)
    for side in "AB":
        codes = sorted({r["exit"] for r in runs[side]})
        print(f"{side} exit {','.join(map(str, codes))}")
    print(f"{'':<16}{'min':>12}{'median':>12}{'max':>12}   n: {args.n} pairs, pinned to {args.pin or 'any'}")

    def row(name, values):
        print(f"{name:<16}{min(values):>12.4f}{statistics.median(values):>12.4f}{max(values):>12.4f}")

    for side in "AB":
        for key in ("user s", "sys s", "cpu s", "wall s", "peak MiB"):
            row(f"{side} {key}", [r[key] for r in runs[side]])
    for key, field in (("A/B user", "user s"), ("A/B cpu", "cpu s"), ("A/B wall", "wall s")):
        ratios = [x[field] / y[field] for x, y in zip(runs["A"], runs["B"]) if y[field] > 0]
        if ratios:
            row(key, ratios)
    return 0


if __name__ == "__main__":
    sys.exit(main())
