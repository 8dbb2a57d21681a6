#!/usr/bin/env python3
"""Renders the menu pictures into a C++ source that holds them as PNG data.

Each SVG in the folder is named by its picture id and drawn in currentColor
at its own size; the pictures are rendered black on a transparent ground.

usage: render-menu-pictures.py <rsvg-convert> <svg folder> <output .cpp>
"""
import os
import re
import subprocess
import sys
import tempfile

INK = "#000000"
SCALE = 1


def render(rsvg, svg_text, work):
    match = re.search(r'width="(\d+)" height="(\d+)"', svg_text)
    if not match:
        raise ValueError("the svg element names no width and height")
    width, height = (int(v) * SCALE for v in match.groups())
    src = os.path.join(work, "in.svg")
    out = os.path.join(work, "out.png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text.replace("<svg ", f'<svg color="{INK}" ', 1))
    subprocess.run([rsvg, "-w", str(width), "-h", str(height), "-o", out, src], check=True)
    with open(out, "rb") as f:
        return f.read()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    rsvg, folder, output = sys.argv[1:]
    pictures = []
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(os.listdir(folder)):
            if re.fullmatch(r"\d+\.svg", name):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    pictures.append((int(name[:-4]), render(rsvg, f.read(), work)))
    pictures.sort()
    lines = ["// Made by scripts/render-menu-pictures.py from the SVG pictures; do not edit.",
             '#include "ui/commands/MenuPictures.h"', "", "namespace {", ""]
    for pid, data in pictures:
        lines.append(f"const std::uint8_t kMenuPicture{pid}[] = {{{','.join(str(b) for b in data)}}};")
    lines += ["", "}  // namespace", "", "const MenuPictureData kMenuPictures[] = {"]
    for pid, _ in pictures:
        lines.append(f"    {{{pid}, kMenuPicture{pid}, sizeof(kMenuPicture{pid})}},")
    lines += ["};", f"const int kMenuPictureCount = {len(pictures)};", ""]
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
