#!/usr/bin/python3
"""Reads a DXF file, ASCII or binary, with ezdxf and lists each entity of
every block (the spaces' blocks included) as ezdxf read it, for the reader's
tests to hold their own reading against. The first line is "audit <errors>";
then one line per entity, its fields apart by tabs:

    block  handle  TYPE  code=value ...

values as ezdxf's attributes give them, under their group codes: reals in
their shortest exact form, points as three values under the code and the
codes 10 and 20 above it, texts between bars. A polyline's vertices follow
it on lines of the block "^<handle>"; a lightweight polyline gives
"vertices=" x,y,start width,end width,bulge for each vertex, a multi-line
text "contents=" its whole text. Handles and owners are left out.
"""
import sys

import ezdxf
from ezdxf.math import Vec2, Vec3


def fields(e):
    out = []
    for name, value in sorted(e.dxf.all_existing_dxf_attribs().items()):
        attribute = e.DXFATTRIBS.get(name)
        if attribute is None or name in ("handle", "owner"):
            continue
        code = attribute.code
        if isinstance(value, (Vec2, Vec3, tuple)):
            for k, v in enumerate(Vec3(value)):
                out.append("%d=%r" % (code + 10 * k, float(v)))
        elif isinstance(value, float):
            out.append("%d=%r" % (code, value))
        elif isinstance(value, int):
            out.append("%d=%d" % (code, value))
        else:
            out.append("%d=|%s|" % (code, str(value).replace("\t", " ").replace("\n", " ")))
    kind = e.dxftype()
    if kind == "LWPOLYLINE":
        out.append("vertices=" + ";".join(",".join(repr(float(v)) for v in p) for p in e.get_points("xyseb")))
    if kind == "MTEXT":
        out.append("contents=|%s|" % e.text)
    return out


def main(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    for block in doc.blocks:
        for e in block:
            print("\t".join([block.name, e.dxf.handle, e.dxftype()] + fields(e)))
            if e.dxftype() == "POLYLINE":
                for v in e.vertices:
                    print("\t".join(["^" + e.dxf.handle, v.dxf.handle, v.dxftype()] + fields(v)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
