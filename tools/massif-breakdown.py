#!/usr/bin/env python3
"""Where the bytes of a massif profile's peak go, by the code that holds them.

Usage: massif-breakdown.py MASSIF-OUT [BLOCKS]

Take the profile of the memory benchmark's load of the block document:
  valgrind --tool=massif --depth=30 --massif-out-file=OUT \\
      bench_block_memory --load FILE BLOCKS
Prints the peak's heap by category, in MB and in bytes per block.
"""
import re
import sys
from collections import defaultdict

# First match wins, looking from the allocation up the stack.
CATEGORIES = [
    ("colour specs", r"CColorSpace(Spec|None|DeviceGray|DeviceRGB|DeviceCMYK|Lab|Separation)|InitializeValuesList|MakeSpec"),
    ("property objects", r"CMarkupProperties::Clone|ClonePlain|CColorSpaceProperty::Clone"),
    ("property schema and texts", r"PropertySchema|CMarkupProperties::|ASText"),
    ("list storage and order", r"CMarkupBlockProperties"),
    ("block objects", r"CMarkupBlock::CMarkupBlock|make_shared<CMarkupBlock"),
    ("page collections", r"CMarkupPageCollection|CMarkupBlocksGroup|CPageBlockLayout"),
    ("qpdf objects", r"QPDF|qpdf|Pl_|InputSource"),
    ("viewer", r"viewer::"),
]


def snapshots(lines):
    i = 0
    while i < len(lines):
        if lines[i].startswith("snapshot="):
            heap = int(lines[i + 3].split("=")[1])
            kind = lines[i + 6].split("=")[1]
            i += 7
            tree = []
            while kind != "empty" and i < len(lines) and lines[i].strip().startswith("n"):
                tree.append(lines[i].strip())
                i += 1
            yield heap, kind, tree
        else:
            i += 1


def leaves(tree):
    """(bytes, frames from the allocation upward) of every leaf of a snapshot tree."""
    position = 0

    def node(stack):
        nonlocal position
        match = re.match(r"n(\d+): (\d+) (.*)", tree[position])
        position += 1
        children, size, frame = int(match.group(1)), int(match.group(2)), match.group(3)
        frames = stack + [frame]
        below = 0
        for _ in range(children):
            for leaf in node(frames):
                below += leaf[0]
                yield leaf
        if size > below:
            yield size - below, frames

    yield from node([])


def main(path, blocks):
    with open(path) as f:
        lines = f.read().split("\n")
    heap, _, tree = max((s for s in snapshots(lines) if s[1] != "empty"), key=lambda s: s[0])
    totals = defaultdict(int)
    for size, frames in leaves(tree):
        category = next((name for frame in frames[1:] for name, pattern in CATEGORIES if re.search(pattern, frame)),
                        "other")
        totals[category] += size
    print("peak heap %.1f MB, %d blocks" % (heap / 1e6, blocks))
    for name, size in sorted(totals.items(), key=lambda kv: -kv[1]):
        print("  %-28s %8.1f MB %7.0f B/block" % (name, size / 1e6, size / blocks))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 20000)
