#!/usr/bin/env python3
"""Renders the tool pictures into a C++ source that holds them as PNG data.

Each SVG in the picture folder is named by its picture id and draws only the
tool's glyph, in currentColor, on a 28 x 22 canvas. Every glyph is set on the
same button face twice: raised (the picture id) and pressed (id + 12000).

With --menu the folder holds menu pictures instead: each drawn at the size
its svg element names, black on a transparent ground, once.

With --icons the folder holds the program's window icons, each named by its
resource name (ZOLAPPICON.svg) and drawn in its own colours at its own size.

usage: render-pictures.py [--menu | --icons] <rsvg-convert> <svg folder> <output .cpp>
"""
import os
import re
import subprocess
import sys
import tempfile

ON_OFFSET = 12000
WIDTH, HEIGHT = 28, 22
BACKGROUND = "#75758f"  # the skinned palette's background

FACES = {
    # raised: light face, dark ink
    "off": dict(top="#f4f5fa", bottom="#c9cddc", border="#3c4159", ink="#1d2433", shift=0),
    # pressed: darker face, ink set one pixel down and right
    "on": dict(top="#8f98bb", bottom="#b9c1de", border="#141a2c", ink="#0a1a52", shift=1),
}


def glyph(svg_text):
    match = re.search(r"<svg[^>]*>(.*)</svg>", svg_text, re.S)
    if not match:
        raise ValueError("no svg element")
    return match.group(1)


def button(inner, face):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{face['top']}"/>
      <stop offset="1" stop-color="{face['bottom']}"/>
    </linearGradient>
  </defs>
  <rect x="0.5" y="0.5" width="{WIDTH - 1}" height="{HEIGHT - 1}" rx="3" fill="url(#face)" stroke="{face['border']}"/>
  <g color="{face['ink']}" transform="translate({face['shift']} {face['shift']})">{inner}</g>
</svg>
"""


def render(rsvg, svg_text, work):
    src = os.path.join(work, "in.svg")
    out = os.path.join(work, "out.png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run([rsvg, "-w", str(WIDTH), "-h", str(HEIGHT), "-b", BACKGROUND, "-o", out, src], check=True)
    with open(out, "rb") as f:
        return f.read()


def render_menu_picture(rsvg, svg_text, work):
    match = re.search(r'width="(\d+)" height="(\d+)"', svg_text)
    if not match:
        raise ValueError("the svg element names no width and height")
    src = os.path.join(work, "in.svg")
    out = os.path.join(work, "out.png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text.replace("<svg ", '<svg color="#000000" ', 1))
    subprocess.run([rsvg, "-w", match.group(1), "-h", match.group(2), "-o", out, src], check=True)
    with open(out, "rb") as f:
        return f.read()


def write_source(output, lines):
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    os.replace(tmp, output)


def write_icons(rsvg, folder, output):
    icons = []
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(os.listdir(folder)):
            if not re.fullmatch(r"[A-Z]+\.svg", name):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            icons.append((name[:-4], render_menu_picture(rsvg, text, work)))
    lines = ["// Made by scripts/render-pictures.py from the SVG icons; do not edit.",
             '#include "windows/ProgramIcons.h"', "", "namespace {", ""]
    for name, data in icons:
        lines.append(f"const std::uint8_t k{name}[] = {{{','.join(str(b) for b in data)}}};")
    lines += ["", "}  // namespace", "", "const ProgramIconData kProgramIcons[] = {"]
    for name, _ in icons:
        lines.append(f'    {{"{name}", k{name}, sizeof(k{name})}},')
    lines += ["};", f"const int kProgramIconCount = {len(icons)};", ""]
    write_source(output, lines)


def main():
    args = sys.argv[1:]
    menu = bool(args) and args[0] == "--menu"
    icons = bool(args) and args[0] == "--icons"
    if menu or icons:
        args = args[1:]
    if len(args) != 3:
        sys.exit(__doc__)
    rsvg, folder, output = args
    if icons:
        write_icons(rsvg, folder, output)
        return
    pictures = []
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(os.listdir(folder), key=lambda n: (len(n), n)):
            if not re.fullmatch(r"\d+\.svg", name):
                continue
            pid = int(name[:-4])
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            if menu:
                pictures.append((pid, render_menu_picture(rsvg, text, work)))
                continue
            inner = glyph(text)
            pictures.append((pid, render(rsvg, button(inner, FACES["off"]), work)))
            pictures.append((pid + ON_OFFSET, render(rsvg, button(inner, FACES["on"]), work)))
    pictures.sort()
    header, record, table = ("MenuPictures", "MenuPictureData", "kMenuPicture") if menu else \
        ("ToolPictures", "ToolPictureData", "kToolPicture")
    lines = ["// Made by scripts/render-pictures.py from the SVG pictures; do not edit.",
             f'#include "ui/commands/{header}.h"', "", "namespace {", ""]
    for pid, data in pictures:
        body = ",".join(str(b) for b in data)
        lines.append(f"const std::uint8_t kPicture{pid}[] = {{{body}}};")
    lines += ["", "}  // namespace", "", f"const {record} {table}s[] = {{"]
    for pid, data in pictures:
        lines.append(f"    {{{pid}, kPicture{pid}, sizeof(kPicture{pid})}},")
    lines += ["};", f"const int {table}Count = {len(pictures)};", ""]
    write_source(output, lines)


if __name__ == "__main__":
    main()
