#!/usr/bin/python3
"""Writes the DXF drawings the reader's tests and fuzz seeds use.

Usage: make_dxf_fixtures.py OUTPUT_FOLDER [--lines N FILE] [--fixtures]

Each drawing version gets the same small content: layers with colours,
weights, states and line types, a block of three lines and an insert of it,
model-space and paper-space lines, a circle, a hatch (R2000 and later) and a
layer named with letters outside ASCII. With --lines, FILE gets N lines in
model space (the benchmark's drawing).

binary_r12.dxf and binary_r2018.dxf hold the same content in binary form
with a polyline of bulges and widths, an arc and texts beside it.

Beside them, curves.dxf holds one curve per layer (arcs, circles and
ellipses on several normals, splines by control and fit points, rays,
construction lines, points, polylines with bulges and object
coordinates, and hatches of edges and of a bulged polyline), and curves.txt what ezdxf evaluates on each: lines of
"layer member t x y z", member the segment's index within a polyline and t
the curve's parameter scaled to 0..1. refused.dxf holds entities the
import refuses, for the reader's fuzz seeds; long.dxf a text of 5,000
characters, a closed polyline of one vertex and a block defined twice.
shapes.dxf holds texts, block
references, faces, filled areas and meshes, sound and damaged (with
--fixtures the megabyte-sized shapes_large.dxf of the fuzz seeds is left
out).

patterns.dxf holds hatches with pattern lines (plain, dashed with dots,
with a round hole, solid) and multilines (plain, closed, with caps and
miters), and patterns.txt the pieces ezdxf makes of them: lines of
"layer kind x1 y1 z1 x2 y2 z2", kind "line" (a dot has both ends alike)
or "arc" (its start and end), boundary pieces left out.
"""
import math
import os
import sys

import ezdxf
from ezdxf.math import OCS, Vec3, bulge_to_arc

VERSIONS = {"r12": "R12", "r2000": "R2000", "r2007": "R2007", "r2018": "R2018"}


def add_content(doc, version):
    doc.header["$INSUNITS"] = 4
    if "DASHED" not in doc.linetypes:
        doc.linetypes.add("DASHED", [0.75, 0.5, -0.25], description="Dashed __ __ __")
    doc.linetypes.add("LONG12", [6.0] + [0.5, -0.5] * 6, description="Twelve dashes")
    doc.linetypes.add("A_LINE_TYPE_NAME_OF_THIRTY_CHR", [1.0, 0.5, -0.5], description="Long name")
    walls = doc.layers.add("Walls", color=1, linetype="DASHED")
    if version != "R12":
        walls.dxf.lineweight = 25
    doc.layers.add("Hidden", color=3).off()
    doc.layers.add("Frozen", color=4).freeze()
    doc.layers.add("Locked", color=5).lock()
    doc.layers.add("Unused", color=6)
    doc.layers.add("Gr\u00f6\u00dfe", color=2)

    block = doc.blocks.new("BOX", base_point=(1, 1, 0))
    block.add_line((0, 0), (1, 0), dxfattribs={"layer": "Walls"})
    block.add_line((1, 0), (1, 1), dxfattribs={"layer": "Walls"})
    block.add_line((1, 1), (0, 0), dxfattribs={"layer": "Walls"})

    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (1, 0, 0), dxfattribs={"layer": "Walls"})
    line = msp.add_line((0, 1, 0), (2, 1, 0), dxfattribs={"layer": "Gr\u00f6\u00dfe", "color": 3, "linetype": "DASHED"})
    line.dxf.ltscale = 2.5
    if version != "R12":
        line.rgb = (10, 20, 30)
        line.dxf.lineweight = 50
    msp.add_line((5, 5, 0), (6, 6, 0), dxfattribs={"layer": "Hidden"})
    msp.add_circle((3, 3), 1.5, dxfattribs={"layer": "Walls"})
    msp.add_blockref("BOX", (10, 0), dxfattribs={"layer": "Walls"})
    if version != "R12":
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
    doc.layout("Layout1").add_line((0, 0), (10, 0))


def write_versions(folder):
    for stem, version in VERSIONS.items():
        doc = ezdxf.new(version)
        add_content(doc, version)
        doc.saveas(os.path.join(folder, stem + ".dxf"))


def write_binary(folder):
    """The content of the versions' drawings in binary form, R12 (codes of
    one byte) and R2018 (codes of two), with polylines of bulges and
    widths, an arc and texts beside it."""
    for stem, version in (("binary_r12", "R12"), ("binary_r2018", "R2018")):
        doc = ezdxf.new(version)
        add_content(doc, version)
        msp = doc.modelspace()
        points = [(0, 0, 0.5, 0.5, 0), (4, 0, 0.5, 1.0, 1), (4, 4, 0, 0, 0)]
        if version == "R12":
            poly = msp.add_polyline2d([(x, y) for x, y, *_ in points], dxfattribs={"layer": "Walls"})
            for v, (x, y, start, end, bulge) in zip(poly.vertices, points):
                v.dxf.start_width, v.dxf.end_width, v.dxf.bulge = start, end, bulge
        else:
            msp.add_lwpolyline(points, format="xyseb", dxfattribs={"layer": "Walls", "elevation": 2.0})
            msp.add_mtext("two\\Plines", dxfattribs={"char_height": 0.5, "insert": (1, 7)})
        msp.add_arc((2, 2), 3, 30, 120, dxfattribs={"color": 5})
        msp.add_text("Gr\u00f6\u00dfe 1/3", dxfattribs={"height": 0.25, "insert": (1.0 / 3.0, 5, 0), "rotation": 15})
        doc.saveas(os.path.join(folder, stem + ".dxf"), fmt="bin")


def unit(v):
    return Vec3(v).normalize()


def write_curves(folder):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    rows = []

    def layer(name):
        doc.layers.add(name)
        return {"layer": name}

    def row(name, member, t, p):
        rows.append("%s %d %.17g %.17g %.17g %.17g" % (name, member, t, p[0], p[1], p[2]))

    def ocs_arc(name, centre, radius, start, end, normal):
        ocs = OCS(normal)
        sweep = (end - start) % 360 or 360
        for t in (0.0, 0.25, 0.5, 1.0):
            a = math.radians(start + t * sweep)
            row(name, 0, t, ocs.to_wcs(Vec3(centre) + Vec3(math.cos(a), math.sin(a), 0) * radius))

    for name, normal in (("arc_up", (0, 0, 1)), ("arc_down", (0, 0, -1)), ("arc_tilted", unit((1, 1, 1))),
                         ("arc_near_z", unit((0.01, 0.01, 1)))):
        msp.add_arc((1, 2, 0.5), 3, 10, 100, dxfattribs=dict(layer(name), extrusion=normal))
        ocs_arc(name, (1, 2, 0.5), 3, 10, 100, normal)
    msp.add_arc((0, 0, 0), 2, 300, 30, dxfattribs=layer("arc_wraps"))
    ocs_arc("arc_wraps", (0, 0, 0), 2, 300, 30, (0, 0, 1))
    msp.add_circle((2, -1, 1), 1.5, dxfattribs=dict(layer("circle_tilted"), extrusion=unit((0.3, -0.5, 0.8))))
    ocs_arc("circle_tilted", (2, -1, 1), 1.5, 0, 360, unit((0.3, -0.5, 0.8)))

    for name, major, normal, start, end in (
            ("ellipse_arc", (4, 1, 0), (0, 0, 1), 0.0, 1.5 * math.pi),
            ("ellipse_full", (0, 3, 0), (0, 0, 1), 0.0, 2 * math.pi),
            ("ellipse_tilted", (2, 0, 0), unit((0, 1, 1)), 0.5, 2.5)):
        e = msp.add_ellipse((1, 1, 0), major, 0.5, start, end, dxfattribs=dict(layer(name), extrusion=normal))
        tool = e.construction_tool()
        for t in (0.0, 0.3, 1.0):
            row(name, 0, t, next(iter(tool.vertices([start + t * (end - start)]))))

    def spline_rows(name, spline):
        tool = spline.construction_tool()
        knots = tool.knots()
        lo, hi = knots[tool.degree], knots[len(knots) - tool.order]
        for t in (0.0, 0.2, 0.5, 0.9, 1.0):
            row(name, 0, t, tool.point(lo + t * (hi - lo)))

    spline_rows("spline_three", msp.add_open_spline([(0, 0, 0), (1, 2, 0), (3, 0, 1)], degree=2,
                                                     dxfattribs=layer("spline_three")))
    spline_rows("spline_four", msp.add_open_spline([(0, 0, 0), (1, 2, 0), (3, 2, 1), (4, 0, 0)], degree=3,
                                                    dxfattribs=layer("spline_four")))
    spline_rows("spline_rational", msp.add_rational_spline(
        [(0, 0, 0), (1, 2, 0), (3, 2, 1), (4, 0, 0), (6, 1, 0)], [1, 2, 0.5, 1, 3], degree=3,
        dxfattribs=layer("spline_rational")))
    fit = [(0, 0, 0), (2, 1, 0), (4, 0, 0), (6, 2, 0)]
    fitted = msp.add_spline(fit, degree=3, dxfattribs=layer("spline_fit"))
    fitted.dxf.start_tangent = (1, 0, 0)
    fitted.dxf.end_tangent = (1, 1, 0)
    row("spline_fit", 0, 0.0, fit[0])
    row("spline_fit", 0, 1.0, fit[-1])

    msp.add_ray((0, 0, 0), (1, 0, 0), dxfattribs=layer("ray"))
    row("ray", 0, 0.0, (0, 0, 0))
    row("ray", 0, 1.0, (20001, 0, 0))
    msp.add_xline((1, 2, 0), (0, 2, 0), dxfattribs=layer("xline"))
    row("xline", 0, 0.0, (1, -9998, 0))
    row("xline", 0, 1.0, (1, 10003, 0))
    msp.add_point((1, 2, 3), dxfattribs=layer("point"))
    row("point", 0, 0.0, (1, 2, 3))
    msp.add_point((6e8, 6e8, 0), dxfattribs=layer("point_far"))

    def polyline_rows(name, points, closed, normal, elevation):
        ocs = OCS(normal)
        n = len(points)
        member = 0
        for i in range(n if closed else n - 1):
            (x1, y1, b), (x2, y2, _) = points[i], points[(i + 1) % n]
            p1, p2 = Vec3(x1, y1, elevation), Vec3(x2, y2, elevation)
            mid = (p1 + p2) / 2
            if b:
                centre, start, end, radius = bulge_to_arc(p1, p2, b)
                a = (start + end) / 2 if end > start else (start + end) / 2 + math.pi
                mid = Vec3(centre.x + radius * math.cos(a), centre.y + radius * math.sin(a), elevation)
            for t, p in ((0.0, p1), (0.5, mid), (1.0, p2)):
                row(name, member, t, ocs.to_wcs(p))
            member += 1

    for name, points, closed, normal, elevation in (
            ("lw_open", [(0, 0, 0), (3, 0, 0), (3, 4, 0)], False, (0, 0, 1), 0),
            ("lw_closed", [(0, 0, 0), (3, 0, 0), (3, 4, 0)], True, (0, 0, 1), 0),
            ("lw_bulges", [(0, 0, 1), (2, 0, -1), (4, 0, 0)], False, (0, 0, 1), 0),
            ("lw_down", [(1, 0, 0.5), (2, 1, 0), (0, 3, -0.3)], True, (0, 0, -1), 2),
            ("lw_tilted", [(1, 0, 0), (2, 1, 0.4), (0, 3, 0)], False, unit((1, 2, 3)), -1)):
        msp.add_lwpolyline(points, format="xyb", close=closed,
                           dxfattribs=dict(layer(name), extrusion=normal, elevation=elevation))
        polyline_rows(name, points, closed, normal, elevation)
    msp.add_lwpolyline([(5, 5)], dxfattribs=layer("lw_one"))
    msp.add_lwpolyline([(0, 0), (1, 1)], dxfattribs=dict(layer("lw_wide"), const_width=0.5, lineweight=50))

    old = [(0, 0, 0.5), (2, 0, 0), (2, 2, -1)]
    p2d = msp.add_polyline2d([(x, y) for x, y, _ in old], dxfattribs=dict(
        layer("poly2d"), extrusion=(0, 0, -1), elevation=(0, 0, 1.5)))
    for v, (_, _, b) in zip(p2d.vertices, old):
        v.dxf.bulge = b
    polyline_rows("poly2d", old, False, (0, 0, -1), 1.5)
    framed = msp.add_polyline2d([(0, 0), (5, 5), (1, 0), (2, 0)], dxfattribs=layer("poly2d_frame"))
    framed.vertices[1].dxf.flags = 16
    polyline_rows("poly2d_frame", [(0, 0, 0), (1, 0, 0), (2, 0, 0)], False, (0, 0, 1), 0)
    p3d = [(0, 0, 0), (1, 0, 1), (2, 1, 1), (2, 2, 3), (0, 3, 2)]
    msp.add_polyline3d(p3d, dxfattribs=layer("poly3d"))
    for i, p in enumerate(p3d):
        row("poly3d", 0, i / 4, p)

    edges = msp.add_hatch(color=3, dxfattribs=dict(layer("hatch_edges"), extrusion=(0, 0, -1), elevation=(0, 0, 2)))
    path = edges.paths.add_edge_path()
    path.add_line((0, 0), (4, 0))
    path.add_arc((4, 2), 2, -90, 90, ccw=True)
    path.add_arc((2, 4), 2, 0, 180, ccw=False)
    path.add_ellipse((0, 2), (0, 2), 0.5, 90, 270, ccw=True)
    bulged = msp.add_hatch(color=4, dxfattribs=layer("hatch_bulges"))
    bulged.paths.add_polyline_path([(0, 0, 1), (2, 0, 0), (2, 2, -0.5)], is_closed=True)

    target = os.path.join(folder, "curves.dxf")
    doc.saveas(target)
    # The hatch edges as ezdxf reads them back from the file.
    for hatch in ezdxf.readfile(target).modelspace().query("HATCH"):
        ocs = OCS(hatch.dxf.extrusion)
        z = hatch.dxf.elevation.z
        name = hatch.dxf.layer
        if name == "hatch_bulges":
            (p,) = hatch.paths
            polyline_rows(name, [tuple(v) for v in p.vertices], True, (0, 0, 1), 0)
            continue
        (p,) = hatch.paths
        for member, edge in enumerate(p.edges):
            kind = type(edge).__name__
            if kind == "LineEdge":
                ends = (edge.start, edge.end)
            elif kind == "ArcEdge":
                ends = [Vec3(edge.center) + Vec3.from_deg_angle(a, edge.radius) for a in (edge.start_angle, edge.end_angle)]
            else:
                ends = list(edge.construction_tool().vertices([edge.start_param, edge.end_param]))
            for t, e in zip((0.0, 1.0), ends):
                row(name, member, t, ocs.to_wcs(Vec3(e.x, e.y, z)))
    with open(os.path.join(folder, "curves.txt"), "w") as out:
        out.write("\n".join(rows) + "\n")


def write_patterns(folder):
    from ezdxf.render import hatching
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()

    def layer(name):
        doc.layers.add(name)
        return {"layer": name}

    square = [(0.3, 0.2), (10.3, 0.2), (10.3, 8.2), (0.3, 8.2)]
    ansi = msp.add_hatch(dxfattribs=dict(layer("hatch_lines"), elevation=(0, 0, 1.5)))
    ansi.paths.add_polyline_path(square, is_closed=True)
    ansi.set_pattern_fill("ANSI31", scale=0.25)
    dashed = msp.add_hatch(dxfattribs=layer("hatch_dashes"))
    dashed.paths.add_polyline_path(square, is_closed=True)
    # Two families: dashes and dots along 30 degrees, dashes across. ezdxf
    # rounds a line's distance from the first to four places before it
    # places the line's dashes: the distances here are whole multiples of
    # four-place numbers, so the rounding moves nothing.
    def offset(angle, across, along):
        d = Vec3.from_deg_angle(angle)
        return tuple(d.orthogonal() * across + d * along)[:2]

    dashed.set_pattern_definition([[30, (0.1, 0.05), offset(30, 1.25, 0.4), [1.2, -0.4, 0, -0.4]],
                                   [120, (0, 0), offset(120, 0.75, -0.3), [2.5, -0.7]]])
    dashed.dxf.solid_fill = 0
    dashed.dxf.pattern_name = "DOTS_AND_DASHES"
    holed = msp.add_hatch(dxfattribs=layer("hatch_hole"))
    holed.paths.add_polyline_path(square, is_closed=True, flags=1)
    ring = holed.paths.add_edge_path(flags=16)
    ring.add_arc((5.1, 4.3), 2.2, 0, 360)
    holed.set_pattern_fill("ANSI31", scale=0.5, angle=10)
    solid = msp.add_hatch(color=5, dxfattribs=layer("hatch_solid"))
    solid.paths.add_polyline_path(square, is_closed=True)

    caps = doc.mline_styles.new("CAPS")
    caps.elements.append(0.6, 1)
    caps.elements.append(0.1, 1)
    caps.elements.append(-0.2, 1)
    caps.elements.append(-0.6, 1)
    caps.dxf.flags = caps.MITER | caps.START_SQUARE | caps.END_ROUND | caps.END_INNER_ARC
    msp.add_mline([(0, 0), (4, 0), (6, 3)], dxfattribs=layer("mline_open"))
    msp.add_mline([(0, 0), (4, 0), (6, 3), (1, 5)], close=True, dxfattribs=layer("mline_closed"))
    msp.add_mline([(0, 0), (4, 1), (6, 4)], dxfattribs=dict(layer("mline_caps"), style_name="CAPS"))

    target = os.path.join(folder, "patterns.dxf")
    doc.saveas(target)
    rows = []

    def row(name, kind, a, b):
        rows.append("%s %s %.17g %.17g %.17g %.17g %.17g %.17g" % ((name, kind) + tuple(a) + tuple(b)))

    for e in ezdxf.readfile(target).modelspace():
        name = e.dxf.layer
        if e.dxftype() == "HATCH":
            # Without an object coordinate system ezdxf leaves the
            # elevation out of the pattern lines; the hatch's plane has it.
            z = e.dxf.elevation.z
            for a, b in hatching.hatch_entity(e):
                row(name, "line", Vec3(a.x, a.y, z), Vec3(b.x, b.y, z))
        elif e.dxftype() == "MLINE":
            for piece in e.virtual_entities():
                if piece.dxftype() == "LINE":
                    row(name, "line", piece.dxf.start, piece.dxf.end)
                elif piece.dxftype() == "ARC":
                    ocs = OCS(piece.dxf.extrusion)
                    ends = [ocs.to_wcs(Vec3(piece.dxf.center) + Vec3.from_deg_angle(a, piece.dxf.radius))
                            for a in (piece.dxf.start_angle, piece.dxf.end_angle)]
                    row(name, "arc", ends[0], ends[1])
    with open(os.path.join(folder, "patterns.txt"), "w") as out:
        out.write("\n".join(rows) + "\n")


# Entities whose values make no sound curve, each beside a good line, and
# old-style polylines whose vertices stray or run on without their end.
REFUSED = [
    "ARC\n8\n0\n10\n0\n20\n0\n40\nnan\n50\n0\n51\n90",
    "CIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n210\n0\n220\n0\n230\n0",
    "CIRCLE\n8\n0\n10\n1e300\n20\n0\n40\n1",
    "ELLIPSE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0",
    "SPLINE\n8\n0\n71\n3\n40\n0\n40\n0\n40\n1\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1",
    "SPLINE\n8\n0\n71\n26\n40\n0\n40\n1\n10\n0\n20\n0\n10\n1\n20\n1",
    "SPLINE\n8\n0\n71\n1\n40\n0\n40\n0\n40\n1\n40\n1\n41\n1\n41\n0\n10\n0\n20\n0\n10\n3\n20\n1",
    "RAY\n8\n0\n10\n0\n20\n0\n11\n0\n21\n0",
    "POINT\n8\n0\n10\n6e8\n20\n6e8",
    "LWPOLYLINE\n8\n0\n90\n0\n70\n1",
    "VERTEX\n8\n0\n10\n5\n20\n5",
    "POLYLINE\n8\n0\n66\n1\n70\n8\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n70\n32\n10\n1\n20\n1\n30\n1",
]


def write_refused(folder):
    body = "".join("0\n%s\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n" % e for e in REFUSED)
    with open(os.path.join(folder, "refused.dxf"), "w") as out:
        out.write("0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n")


def write_long(folder):
    """A value line longer than the format's limit (a text of 5,000
    characters), a closed polyline of one vertex and a block defined twice,
    each before a good line."""
    line = pairs((0, "LINE"), (8, "0"), (10, 0), (20, 0), (11, 1), (21, 1))
    blocks = "".join(pairs((0, "BLOCK"), (8, "0"), (2, "A"), (70, 0), (10, 0), (20, 0), (30, 0), (3, "A"))
                     + pairs((0, "LINE"), (8, "0"), (10, 0), (20, 0), (11, k), (21, 0)) + pairs((0, "ENDBLK"), (8, "0"))
                     for k in (1, 2))
    body = (pairs((0, "TEXT"), (8, "0"), (10, 0), (20, 0), (30, 0), (40, 1), (1, "x" * 5000)) + line
            + pairs((0, "LWPOLYLINE"), (8, "0"), (90, 1), (70, 1), (10, 2), (20, 3)) + line
            + pairs((0, "INSERT"), (8, "0"), (2, "A"), (10, 5), (20, 5), (30, 0)) + line)
    with open(os.path.join(folder, "long.dxf"), "w") as out:
        out.write("0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + body
                  + "0\nENDSEC\n0\nEOF\n")


def pairs(*items):
    return "".join("%d\n%s\n" % (code, value) for code, value in items)


def vertex(flags, x, y, indices=()):
    out = pairs((0, "VERTEX"), (8, "0"), (10, x), (20, y), (30, 0), (70, flags))
    return out + "".join(pairs((71 + k, i)) for k, i in enumerate(indices))


def shapes_text(mtext_bytes, attributes):
    """Texts with control codes, a block placing itself, references with
    attributes, faces, filled areas and meshes, sound and damaged."""
    blocks = (pairs((0, "BLOCK"), (8, "0"), (2, "Self"), (70, 0), (10, 0), (20, 0), (30, 0), (3, "Self"))
              + pairs((0, "INSERT"), (8, "0"), (2, "Self"), (10, 1), (20, 1), (30, 0))
              + pairs((0, "ENDBLK"), (8, "0")))
    body = pairs((0, "INSERT"), (8, "0"), (66, 1), (2, "Self"), (10, 5), (20, 5), (30, 0), (50, 90))
    for i in range(attributes):
        body += pairs((0, "ATTRIB"), (8, "0"), (10, i), (20, 0), (30, 0), (40, 1), (1, "%%%%c%d%%%%1" % i),
                      (2, "T%d" % i), (70, 0))
    body += pairs((0, "SEQEND"), (8, "0"))
    body += pairs((0, "TEXT"), (8, "0"), (10, "nan"), (20, 2), (30, 0), (40, 3), (1, "%%u%%d%%12"))
    chunks = ["{\\fArial;\\C1;" + "x" * 200 + "\\U+20AC\\P"] * max(1, mtext_bytes // 220)
    body += pairs((0, "MTEXT"), (8, "0"), (10, 0), (20, 10), (30, 0), (40, 2.5),
                  *[(3, c) for c in chunks], (1, "\\H2;%%%%0}"))
    body += pairs((0, "3DFACE"), (8, "0"), (10, 0), (20, 0), (30, 0), (11, 1), (21, 0), (31, 0), (12, 0), (22, 1),
                  (32, 0), (13, 0), (23, 1), (33, 0))
    for kind in ("SOLID", "TRACE"):
        body += pairs((0, kind), (8, "0"), (10, 0), (20, 0), (30, 0), (11, 1), (21, 0), (31, 0), (12, 0),
                      (22, 1), (32, 0), (210, 0), (220, 0), (230, -1))
    body += pairs((0, "POLYLINE"), (8, "0"), (66, 1), (10, 0), (20, 0), (30, 0), (70, 64), (71, 4), (72, 4))
    body += "".join(vertex(192, x, y) for x, y in ((0, 0), (1, 0), (1, 1), (0, 1)))
    for face in ((1, -2, 3, 0), (1, 2147483648, 3, 0), (0, 1, 2, 0), (-2147483648, 1, 2, 3)):
        body += vertex(128, 0, 0, face)
    body += pairs((0, "SEQEND"), (8, "0"))
    for m, n, count in ((3, 4, 12), (3, 4, 5), (40000, 40000, 3)):
        body += pairs((0, "POLYLINE"), (8, "0"), (66, 1), (10, 0), (20, 0), (30, 0), (70, 16 | 32), (71, m),
                      (72, n))
        body += "".join(vertex(64, i // n, i % n) for i in range(count))
        body += pairs((0, "SEQEND"), (8, "0"))
    return ("0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + body
            + "0\nENDSEC\n0\nEOF\n")


def write_shapes(folder, large):
    with open(os.path.join(folder, "shapes.dxf"), "w") as out:
        out.write(shapes_text(2000, 3))
    # A megabyte of multi-line text and 10,000 attributes on one reference:
    # written for the fuzz seeds only, never kept with the fixtures.
    if large:
        with open(os.path.join(folder, "shapes_large.dxf"), "w") as out:
            out.write(shapes_text(1 << 20, 10000))


def write_lines(path, count):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(count):
        msp.add_line((i, 0, 0), (i, 1, 0))
    doc.saveas(path)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    write_versions(folder)
    write_binary(folder)
    write_curves(folder)
    write_patterns(folder)
    write_refused(folder)
    write_long(folder)
    write_shapes(folder, "--fixtures" not in argv)
    if len(argv) >= 5 and argv[2] == "--lines":
        write_lines(argv[4], int(argv[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
