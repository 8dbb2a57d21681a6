#!/usr/bin/python3
"""Writes the DXF drawings the reader's tests and fuzz seeds use.

Usage: make_dxf_fixtures.py OUTPUT_FOLDER [--lines N FILE]

Each drawing version gets the same small content: layers with colours,
weights, states and line types, a block of three lines and an insert of it,
model-space and paper-space lines, a circle, a hatch (R2000 and later) and a
layer named with letters outside ASCII. With --lines, FILE gets N lines in
model space (the benchmark's drawing).
"""
import os
import sys

import ezdxf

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
    if len(argv) >= 5 and argv[2] == "--lines":
        write_lines(argv[4], int(argv[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
