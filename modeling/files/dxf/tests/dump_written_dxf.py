#!/usr/bin/python3
"""Reads a DXF file with ezdxf, audits it and lists what it holds, for the
writer's tests: a line "audit <errors>", a line "version <ACADVER>", a line
"insunits <n> measurement <n>", then one line per entity of the model space
and of every block ("<block> <TYPE> <values...>"), reals in their shortest
exact form; a layer line ends with its true colour (-1 for none). A
polyline lists its vertices (a 2D one and a lightweight one with their
widths and bulges), a text its string and length, a multi-line text its
point, height, width, string and attachment. A hatch lists its solid
flag, pattern name, scale, angle, style and kind, its paths (a polyline's
vertices with bulges, an edge path's lines and arcs) and its pattern
lines. A dimension lists its
type, text, points 10, 13, 14 and 15, its angle, its text height override
and the count of its block's entities. Then the code page and a line
"recover <errors> <fixes>" of ezdxf's reader for damaged files. Given
several files, each one's lines follow a line "file <path>".
"""
import sys

import ezdxf
from ezdxf import recover
from ezdxf.entities.boundary_paths import BoundaryPathType, EdgeType


def values(e):
    t = e.dxftype()
    d = e.dxf
    if t == "POINT":
        return list(d.location)
    if t == "LINE":
        return list(d.start) + list(d.end)
    if t == "CIRCLE":
        return list(e.ocs().to_wcs(d.center)) + [d.radius] + list(d.extrusion)
    if t == "ARC":
        return list(e.ocs().to_wcs(d.center)) + [d.radius] + list(d.extrusion) + [d.start_angle, d.end_angle]
    if t == "ELLIPSE":
        return list(d.center) + list(d.major_axis) + list(d.extrusion) + [d.ratio, d.start_param, d.end_param]
    if t == "SPLINE":
        out = [d.degree, len(e.control_points)]
        for p in e.control_points:
            out += list(p)
        out += list(e.knots) + list(e.weights)
        return out
    if t in ("SOLID", "3DFACE"):
        ocs = e.ocs() if t == "SOLID" else None
        out = []
        for name in ("vtx0", "vtx1", "vtx2", "vtx3"):
            p = e.dxf.get(name)
            out += list(ocs.to_wcs(p) if ocs else p)
        return out
    if t == "POLYLINE":
        out = [len(e.vertices), 1 if e.is_closed else 0]
        for v in e.vertices:
            out += list(v.dxf.location)
            if e.get_mode() == "AcDb2dPolyline":
                out += [v.dxf.get("start_width", d.get("default_start_width", 0.0)),
                        v.dxf.get("end_width", d.get("default_end_width", 0.0)), v.dxf.get("bulge", 0.0)]
        return out
    if t == "LWPOLYLINE":
        out = [len(e), 1 if e.closed else 0, d.get("elevation", 0.0)] + list(d.get("extrusion", (0, 0, 1)))
        points = e.get_points("xyseb")
        # The constant width stands for the vertices' widths when none has any.
        constant = d.get("const_width", 0.0) if all(s == 0 and w == 0 for _, _, s, w, _ in points) else None
        for x, y, s, w, b in points:
            out += [x, y, s, w, b] if constant is None else [x, y, constant, constant, b]
        return out
    if t == "TEXT":
        return list(e.ocs().to_wcs(d.insert)) + [d.height, d.rotation, "|" + d.text + "|", len(d.text)]
    if t == "MTEXT":
        return list(d.insert) + [d.char_height, d.width, "|" + e.text + "|", d.get("attachment_point", 1)]
    if t == "DIMENSION":
        block = e.doc.blocks.get(d.geometry) if d.hasattr("geometry") else None
        height = e.override().get("dimtxt", 0)
        return ([d.dimtype & 7, "|" + d.get("text", "") + "|"] + list(d.defpoint) + list(d.defpoint2)
                + list(d.defpoint3) + list(d.defpoint4) + [d.get("angle", 0), height,
                len(block) if block is not None else -1])
    if t == "HATCH":
        out = [1 if d.solid_fill else 0, "|" + d.pattern_name + "|", d.get("pattern_scale", 1.0),
               d.get("pattern_angle", 0.0), d.hatch_style, d.pattern_type, len(e.paths)]
        for path in e.paths:
            if path.type == BoundaryPathType.POLYLINE:
                out += ["P", path.path_type_flags & ~2, len(path.vertices)]
                for x, y, bulge in path.vertices:
                    out += [x, y, bulge]
            else:
                out += ["E", path.path_type_flags, len(path.edges)]
                for edge in path.edges:
                    if edge.type == EdgeType.LINE:
                        out += ["L"] + list(edge.start) + list(edge.end)
                    elif edge.type == EdgeType.ARC:
                        # Angles in [0, 360), as a file may hold 360 for 0.
                        out += ["A"] + list(edge.center) + [edge.radius, round(edge.start_angle, 9) % 360.0,
                                round(edge.end_angle, 9) % 360.0, 1 if edge.ccw else 0]
                    else:
                        out += ["X"]
        lines = e.pattern.lines if e.pattern is not None and not d.solid_fill else []
        out += [len(lines)]
        for line in lines:
            out += [line.angle] + list(line.base_point) + list(line.offset) + [len(line.dash_length_items)]
            out += list(line.dash_length_items)
        return out
    if t == "INSERT":
        return [d.name] + list(e.ocs().to_wcs(d.insert)) + [d.xscale, d.yscale, d.zscale, d.rotation]
    return []


def style(e):
    color = e.dxf.get("true_color", -1) if e.dxf.hasattr("true_color") else -1
    return ["L=" + e.dxf.layer, "T=" + e.dxf.get("linetype", "BYLAYER"), "C=%d" % e.dxf.get("color", 256),
            "R=%d" % color, "W=%d" % e.dxf.get("lineweight", -1)]


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit", len(auditor.errors))
    for error in auditor.errors:
        print("error", error.message)
    print("version", doc.dxfversion)
    print("insunits", doc.header.get("$INSUNITS", 0), "measurement", doc.header.get("$MEASUREMENT", 0))
    for layer in doc.layers:
        print("layer", layer.dxf.name, layer.dxf.color, layer.dxf.linetype, layer.dxf.get("true_color", -1))
    for lt in doc.linetypes:
        print("ltype", lt.dxf.name, len(lt.pattern_tags.tags))
    spaces = [("*Model", doc.modelspace())]
    spaces += [(b.name, b) for b in doc.blocks if not b.name.lower().startswith("*")]
    for name, space in spaces:
        for e in space:
            print(" ".join([name.replace(" ", "_"), e.dxftype()] + style(e) + [repr(v) if isinstance(v, float)
                  else str(v) for v in values(e)]))


    print("codepage", doc.header.get("$DWGCODEPAGE", "none"))
    # The reader for damaged files: what it had to mend.
    _, auditor = recover.readfile(path)
    print("recover", len(auditor.errors), len(auditor.fixes))


if len(sys.argv) == 2:
    main(sys.argv[1])
else:
    for path in sys.argv[1:]:
        print("file", path)
        main(path)
