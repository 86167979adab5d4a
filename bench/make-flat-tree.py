#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a wide, shallow tree for the walk and memory figures: FILES files spread evenly over
FOLDERS folders (two levels: 100 top folders), each file SIZE bytes or, with --max-size, a
size drawn from [1, MAX], contents from a fixed seed; DUP of the files are copies of another
file of the tree. An existing tree with the same parameters is kept."""
import argparse
import json
import os
import random
import sys


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("root")
    p.add_argument("--files", type=int, default=300000)
    p.add_argument("--folders", type=int, default=300)
    p.add_argument("--size", type=int, default=4096, help="every file's size in bytes")
    p.add_argument("--max-size", type=int, default=0, help="sizes drawn from 1..MAX instead")
    p.add_argument("--dup", type=float, default=0.01, help="fraction of files that copy another")
    p.add_argument("--seed", type=int, default=17)
    a = p.parse_args()
    meta = {k: getattr(a, k) for k in ("files", "folders", "size", "max_size", "dup", "seed")}
    stamp = os.path.join(a.root, "meta.json")
    if os.path.exists(stamp):
        with open(stamp) as f:
            if json.load(f) == meta:
                print(f"{a.root}: kept")
                return 0
        sys.exit(f"{a.root} holds another tree: remove it first")
    if os.path.exists(a.root) and os.listdir(a.root):
        sys.exit(f"{a.root} is not empty")
    rnd = random.Random(a.seed)
    tree = os.path.join(a.root, "tree")
    top = min(100, a.folders)
    folders = [os.path.join(tree, f"t{k % top:03d}", f"f{k:05d}") for k in range(a.folders)]
    for f in folders:
        os.makedirs(f, exist_ok=True)
    dups = int(a.files * a.dup)
    originals = a.files - dups
    sizes = []
    for k in range(a.files):
        if k < originals:
            size = rnd.randint(1, a.max_size) if a.max_size else a.size
            data = rnd.randbytes(size)
            sizes.append(size)
        else:
            src = rnd.randrange(originals)
            data = None
        path = os.path.join(folders[k % a.folders], f"file{k:07d}.bin")
        if data is None:
            with open(os.path.join(folders[src % a.folders], f"file{src:07d}.bin"), "rb") as f:
                data = f.read()
        fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        os.write(fd, data)
        os.close(fd)
    with open(stamp, "w") as f:
        json.dump(meta, f)
    print(f"{a.root}: {a.files} files in {a.folders} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
