#!/usr/bin/python3
"""Lists, for each DXF file under the folders given, how many model-space
entities of each converted kind ezdxf reads: lines of
"path<TAB>kind<TAB>count", kind the DXF type name (a polyline counts once,
whatever its vertices). Entities that draw nothing (lines and polylines of
one point, within 1e-4, arcs and circles of no radius) are listed apart as "KIND!".
Files ezdxf cannot read are listed with the kind "unreadable".
"""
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


def main(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.lower().endswith(".dxf"):
                    continue
                path = os.path.join(root, name)
                try:
                    doc = ezdxf.readfile(path)
                except Exception:
                    print("%s\tunreadable\t1" % path)
                    continue
                counts = {}
                for e in doc.modelspace():
                    kind = e.dxftype()
                    if kind in KINDS:
                        if degenerate(e):
                            kind += "!"
                        counts[kind] = counts.get(kind, 0) + 1
                for kind, n in sorted(counts.items()):
                    print("%s\t%s\t%d" % (path, kind, n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
