#!/usr/bin/env python3
"""Builds the tolerancing symbol font that Qt controls draw with.

The stroke font's glyphs (plotter.txt: polylines in units of the text height,
baseline at y 0) become a TrueType font whose family is the one "gdt.ini"
names: each stroke is widened into one outline per segment with a square at
every joint, so the strokes read like the pen-drawn ones. Character code c of
the stroke font is Unicode character c (the symbol texts carry the code as a
Latin-1 character), and again at U+F000 + c for code points that text layout
treats as controls.

Writes a C++ source that holds the font's bytes:
    make-symbol-font.py plotter.txt gdt.ini out.cpp
"""
import struct
import sys

EM = 1000
HEIGHT = 700  # units of one text height
PEN = 0.075   # stroke width, in text heights


def read_glyphs(path):
    words = []
    with open(path, encoding="latin-1") as f:
        lines = [ln for ln in f if not ln.lstrip().startswith("#")]
    for ln in lines:
        words.extend(ln.split())
    glyphs, at = {}, 0

    def take():
        nonlocal at
        at += 1
        return words[at - 1]

    while at < len(words):
        code, width = int(take()), float(take())
        if code < 0 or code > 254:
            break
        strokes = []
        for _ in range(int(take())):
            count, _mode = int(take()), int(take())
            pts = [(float(take()), float(take())) for _ in range(count)]
            strokes.append(pts)
        glyphs[code] = (width, strokes)
    return glyphs


def read_family(path):
    with open(path, encoding="latin-1") as f:
        for ln in f:
            key, _, value = ln.strip().partition("=")
            if key.strip() == "FontName" and value.strip():
                return value.strip()
    return "ZezidUvadodaGDT"


def clockwise(poly):
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]))
    return poly if area < 0 else poly[::-1]


def outlines(strokes):
    half = PEN / 2
    contours = []
    for pts in strokes:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            dx, dy = x1 - x0, y1 - y0
            length = (dx * dx + dy * dy) ** 0.5
            if length < 1e-9:
                continue
            nx, ny = -dy / length * half, dx / length * half
            contours.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
        for x, y in pts:
            contours.append([(x - half, y - half), (x + half, y - half), (x + half, y + half), (x - half, y + half)])
    out = []
    for c in contours:
        pts = [(round(x * HEIGHT), round(y * HEIGHT)) for x, y in c]
        out.append(clockwise(pts))
    return out


def glyph_record(contours):
    if not contours:
        return b"", (0, 0, 0, 0), 0, 0
    xs = [x for c in contours for x, _ in c]
    ys = [y for c in contours for _, y in c]
    box = (min(xs), min(ys), max(xs), max(ys))
    ends, flags, dxs, dys = [], b"", b"", b""
    last = (0, 0)
    n = 0
    for c in contours:
        for x, y in c:
            flags += b"\x01"
            dxs += struct.pack(">h", x - last[0])
            dys += struct.pack(">h", y - last[1])
            last = (x, y)
            n += 1
        ends.append(n - 1)
    data = struct.pack(">hhhhh", len(contours), *box)
    data += b"".join(struct.pack(">H", e) for e in ends) + struct.pack(">H", 0) + flags + dxs + dys
    if len(data) % 2:
        data += b"\0"
    return data, box, n, len(contours)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap_table(mapping):
    # Format 4 of one segment per code, then the closing segment.
    codes = sorted(mapping)
    segs = [(c, c, mapping[c]) for c in codes] + [(0xFFFF, 0xFFFF, 0)]
    n = len(segs)
    search = 2 ** (n.bit_length() - 1) * 2
    sub = struct.pack(">HHHHHHH", 4, 0, 0, n * 2, search, (search // 2).bit_length() - 1, n * 2 - search)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">H", (g - s) & 0xFFFF if s != 0xFFFF else 1) for s, _, g in segs)
    sub += b"\0\0" * n
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def name_table(family):
    records = {1: family, 2: "Regular", 3: family + " Regular", 4: family, 6: family.replace(" ", "")}
    strings, entries, offset = b"", b"", 0
    for nid, text in records.items():
        raw = text.encode("utf-16-be")
        entries += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), offset)
        strings += raw
        offset += len(raw)
    return struct.pack(">HHH", 0, len(records), 6 + 12 * len(records)) + entries + strings


def build(glyphs, family):
    order = [None] + sorted(glyphs)  # glyph 0 is the missing glyph
    glyf, loca, metrics, mapping = b"", [], [], {}
    most_points = most_contours = 0
    boxes = []
    for index, code in enumerate(order):
        width, strokes = glyphs[code] if code is not None else (0.7, [])
        record, box, points, count = glyph_record(outlines(strokes))
        loca.append(len(glyf))
        glyf += record
        most_points, most_contours = max(most_points, points), max(most_contours, count)
        advance = round(width * HEIGHT)
        metrics.append((advance, box[0] if record else 0))
        if record:
            boxes.append(box)
        if code is not None:
            mapping[code] = index
            mapping[0xF000 + code] = index
    loca.append(len(glyf))
    xmin = min(b[0] for b in boxes)
    ymin = min(b[1] for b in boxes)
    xmax = max(b[2] for b in boxes)
    ymax = max(b[3] for b in boxes)
    ascent, descent = 900, -250
    tables = {
        b"cmap": cmap_table(mapping),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, EM, 0, 0,
                             xmin, ymin, xmax, ymax, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, ascent, descent, 0, max(m[0] for m in metrics), 0, 0,
                             xmax, 1, 0, 0, 0, 0, 0, 0, 0, len(metrics)),
        b"hmtx": b"".join(struct.pack(">Hh", a, l) for a, l in metrics),
        b"loca": b"".join(struct.pack(">I", o) for o in loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(order), most_points, most_contours, 0, 0, 2, 0, 0, 0,
                             0, 0, 0, 0, 0),
        b"name": name_table(family),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh", 3, 500, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480, 50, 250, 0)
        + b"\0" * 10 + struct.pack(">IIII", 1, 0, 0, 0) + b"ZOL " + struct.pack(">HHH", 0x40, 32, 0xF0FE)
        + struct.pack(">hhhHH", ascent, descent, 0, ascent, -descent) + struct.pack(">II", 1, 0)
        + struct.pack(">hhHHH", 0, 700, 0, 32, 0),
    }
    tags = sorted(tables)
    n = len(tags)
    search = 2 ** (n.bit_length() - 1)
    head = struct.pack(">IHHHH", 0x10000, n, search * 16, search.bit_length() - 1, n * 16 - search * 16)
    offset = 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(head + directory + body)
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[: tags.index(b"head")])
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_at + 8:head_at + 12] = struct.pack(">I", adjust)
    return bytes(font)


def main():
    plotter, gdt, out = sys.argv[1:4]
    family = read_family(gdt)
    font = build(read_glyphs(plotter), family)
    rows = ",\n".join(",".join(str(b) for b in font[i:i + 24]) for i in range(0, len(font), 24))
    source = ("// Made from the stroke font by scripts/make-symbol-font.py when the library is built.\n"
              "#include \"ui/SymbolFont.h\"\n\n"
              "namespace {\nconst unsigned char kFont[] = {\n%s};\n}  // namespace\n\n"
              "const unsigned char* SymbolFontData(unsigned long* size) {\n"
              "  *size = sizeof kFont;\n  return kFont;\n}\n\n"
              "const char* SymbolFontFamily() { return \"%s\"; }\n") % (rows, family.replace("\"", ""))
    with open(out, "w", encoding="ascii") as f:
        f.write(source)


if __name__ == "__main__":
    main()
