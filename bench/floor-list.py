#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the byte ranges a content comparison of TREE must read at least, as bench/floor's
`read` takes them (PATH, or PATH<TAB>OFFSET<TAB>LENGTH, one a line):

- of every regular file (hidden ones too, links not followed, one path per inode) whose size is
  shared with another inode: its first 4 KiB, and its last 4 KiB from 64 KiB on;
- of every such file whose size, first and last 4 KiB equal another's: the whole file (the
  duplicates and the near-twins that differ in the middle).

    bench/floor-list.py TREE LIST

Prints "<candidates> <whole files> <bytes>". Names holding a tab or a newline are left out."""

import os
import stat
import sys

PREFIX = 4096
SUFFIX_FROM = 65536


def files(top):
    stack = [top]
    while stack:
        d = stack.pop()
        try:
            it = os.scandir(d)
        except OSError:
            continue
        with it:
            for e in it:
                try:
                    st = e.stat(follow_symlinks=False)
                except OSError:
                    continue
                if stat.S_ISDIR(st.st_mode):
                    stack.append(e.path)
                elif stat.S_ISREG(st.st_mode):
                    yield e.path, st


def ends(path, size):
    with open(path, "rb") as fh:
        head = fh.read(PREFIX)
        tail = b""
        if size >= SUFFIX_FROM:
            fh.seek(size - PREFIX)
            tail = fh.read(PREFIX)
    return head, tail


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    inodes = {}
    for path, st in files(os.fsencode(argv[0])):
        if b"\t" in path or b"\n" in path:
            continue
        key = (st.st_dev, st.st_ino)
        if key not in inodes or path < inodes[key][1]:
            inodes[key] = (st.st_size, path)
    count = {}
    for size, _ in inodes.values():
        count[size] = count.get(size, 0) + 1
    cand = sorted((s, p) for s, p in inodes.values() if s > 0 and count[s] > 1)
    keys = {}
    probe = {}
    for s, p in cand:
        probe[p] = (s, *ends(p, s))
        keys[probe[p]] = keys.get(probe[p], 0) + 1
    total = 0
    whole = 0
    with open(argv[1], "wb") as out:
        for s, p in cand:
            if keys[probe[p]] > 1:
                out.write(p + b"\n")
                total += s
                whole += 1
                continue
            out.write(b"%s\t0\t%d\n" % (p, min(s, PREFIX)))
            total += min(s, PREFIX)
            if s >= SUFFIX_FROM:
                out.write(b"%s\t%d\t%d\n" % (p, s - PREFIX, PREFIX))
                total += PREFIX
    print(len(cand), whole, total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
