#!/usr/bin/env python3
"""What ezdxf, an independent reader, makes of the 3D solids, bodies and
regions of a DXF drawing: for each, in the model space's order, the faces,
edges and vertices of its first body and, when every face is flat and bound
by straight edges, its area and enclosed volume, from the loops ezdxf reads
(holes too, which ezdxf's own mesh leaves out).

Usage: dxf_acis_oracle.py <drawing.dxf> ...
Prints one line an entity: <type> <faces> <edges> <vertices> <volume or -> <area or ->
and last "audit <errors>", the errors ezdxf's audit of the drawing finds.
Given several drawings, each one's lines follow a line "file <path>".
"""
import os
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.math import Vec3

# The topology count read_sat.py gives, without leaving its compiled copy
# beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from read_sat import topology  # noqa: E402


def loop_points(loop):
    points = []
    for coedge in loop.coedges():
        edge = coedge.edge
        if edge.curve.type != "straight-curve":
            return None
        vertex = edge.end_vertex if coedge.sense else edge.start_vertex
        points.append(Vec3(vertex.point.location))
    return points


def measures(body):
    """Volume and area of a body of flat faces with straight edges: each
    face's vector area is the sum of its loops' (holes run the other way),
    the volume a third of the sum of a point of each face dotted with it."""
    volume = area = 0.0
    for lump in body.lumps():
        for shell in lump.shells():
            for face in shell.faces():
                vector = Vec3()
                anchor = None
                for loop in face.loops():
                    points = loop_points(loop)
                    if points is None:
                        return None
                    for a, b in zip(points, points[1:] + points[:1]):
                        vector += a.cross(b) * 0.5
                    anchor = anchor or points[0]
                if anchor is None:
                    continue
                area += vector.magnitude
                volume += anchor.dot(vector) / 3.0
    return volume, area


def main(path):
    doc = ezdxf.readfile(path)
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind not in ("3DSOLID", "BODY", "REGION"):
            continue
        bodies = acis.load_dxf(entity)
        if not bodies:
            print(kind, 0, 0, 0, "-", "-")
            continue
        faces, edges, vertices, flat = topology(bodies[0])
        volume = area = "-"
        measured = measures(bodies[0]) if flat else None
        if measured:
            volume, area = ("%.17g" % measured[0]), ("%.17g" % measured[1])
        print(kind, faces, edges, vertices, volume, area)
    print("audit", len(doc.audit().errors))


if __name__ == "__main__":
    if len(sys.argv) == 2:
        main(sys.argv[1])
    else:
        for path in sys.argv[1:]:
            print("file", path)
            main(path)
