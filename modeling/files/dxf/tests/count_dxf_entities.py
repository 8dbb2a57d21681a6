#!/usr/bin/python3
"""Lists, for each DXF file under the folders given, how many model-space
entities of each converted kind ezdxf reads: lines of
"path<TAB>kind<TAB>count", kind the DXF type name (a polyline counts once,
whatever its vertices). Entities that draw nothing (lines and polylines of
one point, within 1e-4, arcs and circles of no radius) are listed apart as "KIND!".
Files ezdxf cannot read are listed with the kind "unreadable".

With "--cache FILE" first, the table is kept in FILE under a key of this
script, the ezdxf version and every file's path, size and time, and given
from there while the key holds: both test passes of a run list the same
files, and ezdxf's reading of them is the same under any locale.
"""
import hashlib
import io
import os
import sys

import ezdxf
from ezdxf.math import Vec3

KINDS = {"LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE", "RAY", "XLINE", "POINT", "LWPOLYLINE", "POLYLINE"}


def degenerate(e):
    kind = e.dxftype()
    if kind == "LINE":
        # The program takes points closer than 1e-4 for one point.
        return Vec3(e.dxf.start).distance(e.dxf.end) < 1e-4
    if kind in ("ARC", "CIRCLE"):
        return not e.dxf.radius > 0
    if kind == "LWPOLYLINE":
        return len(set(tuple(p) for p in e.get_points("xy"))) < 2
    return False


def drawings(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if name.lower().endswith(".dxf"):
                    yield os.path.join(root, name)


def count(paths, out):
    for path in paths:
        try:
            doc = ezdxf.readfile(path)
        except Exception:
            out.write("%s\tunreadable\t1\n" % path)
            continue
        counts = {}
        for e in doc.modelspace():
            kind = e.dxftype()
            if kind in KINDS:
                if degenerate(e):
                    kind += "!"
                counts[kind] = counts.get(kind, 0) + 1
        for kind, n in sorted(counts.items()):
            out.write("%s\t%s\t%d\n" % (path, kind, n))


def key(paths):
    digest = hashlib.sha256()
    with open(__file__, "rb") as script:
        digest.update(script.read())
    digest.update(ezdxf.__version__.encode())
    for path in paths:
        st = os.stat(path)
        digest.update(("\0%s\0%d\0%d" % (path, st.st_size, st.st_mtime_ns)).encode("utf-8", "surrogateescape"))
    return "key " + digest.hexdigest() + "\n"


def main(args):
    cache = None
    if len(args) >= 2 and args[0] == "--cache":
        cache, args = args[1], args[2:]
    paths = list(drawings(args))
    if cache is None:
        count(paths, sys.stdout)
        return 0
    want = key(paths)
    try:
        with open(cache, encoding="utf-8", errors="surrogateescape") as kept:
            if kept.readline() == want:
                sys.stdout.write(kept.read())
                return 0
    except OSError:
        pass
    table = io.StringIO()
    count(paths, table)
    sys.stdout.write(table.getvalue())
    # Written whole beside it, then put in place.
    made = "%s.%d" % (cache, os.getpid())
    with open(made, "w", encoding="utf-8", errors="surrogateescape") as kept:
        kept.write(want + table.getvalue())
    os.replace(made, cache)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
