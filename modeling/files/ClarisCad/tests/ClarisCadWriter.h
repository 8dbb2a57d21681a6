#pragma once
// Writes ClarisCAD drawing files for the tests and the fuzz seeds: headers,
// pen and style tables, the data and text heaps with their handles, and the
// entity records of each layer, big-endian as the reader expects them.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zoltest {

using Bytes = std::vector<std::uint8_t>;

// Fixed 16.16 of a number of points.
inline std::int32_t Fx(double points) { return static_cast<std::int32_t>(std::lround(points * 65536.0)); }

inline void PutI16(Bytes& out, std::int32_t value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}
inline void PutI32(Bytes& out, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}
inline void PatchI32(Bytes& out, std::size_t offset, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
inline void PatchI16(Bytes& out, std::size_t offset, std::int32_t value) {
  out[offset] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// A Fixed rectangle in points: top, left, bottom, right.
struct PtRect {
  double top = 0, left = 0, bottom = 0, right = 0;
};

inline void PutRect(Bytes& out, const PtRect& r) {
  PutI32(out, Fx(r.top));
  PutI32(out, Fx(r.left));
  PutI32(out, Fx(r.bottom));
  PutI32(out, Fx(r.right));
}
// A Fixed point (v, h) in points.
inline void PutPoint(Bytes& out, double v, double h) {
  PutI32(out, Fx(v));
  PutI32(out, Fx(h));
}

namespace ClarisBit {
constexpr std::uint16_t k5 = 1u << 5, k6 = 1u << 6, k9 = 1u << 9, k13 = 1u << 13, kBlock = 1u << 14,
                        kExtended = 1u << 15;
}

struct ClarisRecord {
  PtRect rect;
  std::uint16_t type = 0;     // record type and flag bits
  std::uint16_t pen = 0;      // pen number, 1-based (0: none)
  std::uint16_t colour = 0;   // 0x4000 | index to give a colour
  std::int16_t extra = 0;
  std::int32_t data = 0;      // fill code in the top byte, or a handle
};

// The 40-byte extended head: D0 to D3, the relative rectangle, E and F.
inline Bytes ExtendedHead(std::int32_t d2, std::int32_t d3, const PtRect& relative, double e = 0, double f = 0) {
  Bytes out;
  PutI32(out, 0);
  PutI32(out, 0);
  PutI32(out, d2);
  PutI32(out, d3);
  PutRect(out, relative);
  PutI32(out, Fx(e));
  PutI32(out, Fx(f));
  return out;
}

class ClarisCadWriter {
 public:
  static constexpr std::size_t kFileHeaderSize = 256;
  static constexpr std::size_t kDocumentHeaderSize = 244;

  bool prefix = false;
  std::string signature = "CAD2";

  // A pen of that full width in points; its 1-based number.
  std::uint16_t AddPen(double width) {
    pens_.push_back(Fx(width));
    return static_cast<std::uint16_t>(pens_.size());
  }
  // A style whose words at bytes 6, 8 and 10 are given (10: font size); its
  // 0-based number.
  std::int16_t AddStyle(std::int16_t word6, std::int16_t word8, std::int16_t fontSize) {
    styles_.push_back({word6, word8, fontSize});
    return static_cast<std::int16_t>(styles_.size() - 1);
  }
  // A block of the data heap; its handle.
  std::int32_t AddData(Bytes block) { return AddBlock(data_, std::move(block)); }
  // A text of the text heap (8 bytes of block head, then the characters); its handle.
  std::int32_t AddText(const std::string& text) {
    Bytes block(8, 0);
    block.insert(block.end(), text.begin(), text.end());
    return AddBlock(text_, std::move(block));
  }
  // Starts the next layer; records go to the last one started.
  void Layer() { layers_.emplace_back(); }
  void Add(const ClarisRecord& record) {
    if (layers_.empty()) Layer();
    layers_.back().push_back(record);
  }

  // Offset of the document header in the written file.
  std::size_t DocumentHeader() const { return (prefix ? 128 : 0) + kFileHeaderSize; }

  Bytes Write() const {
    Bytes out;
    if (prefix) out.assign(128, 0x20);
    out.insert(out.end(), signature.begin(), signature.end());
    out.resize(DocumentHeader(), 0);
    const Bytes dataHeap = Heap(data_), textHeap = Heap(text_);
    // Blocks 2 to 5 and 8 carry a few bytes each, which the reader steps over.
    const std::int64_t sizes[9] = {static_cast<std::int64_t>(layers_.size() * 128), 4, 4, 4, 4,
                                   static_cast<std::int64_t>(dataHeap.size()),
                                   static_cast<std::int64_t>(textHeap.size()), 4, 8};
    const std::size_t start = out.size();
    std::int16_t words[16] = {};
    words[1] = static_cast<std::int16_t>(layers_.size());
    words[2] = 1;
    words[3] = static_cast<std::int16_t>(pens_.size());
    words[4] = static_cast<std::int16_t>(styles_.size());
    words[5] = 1;
    words[6] = 1;
    for (std::int16_t w : words) PutI16(out, w);
    out.resize(start + 200, 0);
    for (std::int64_t s : sizes) PutI32(out, s);
    out.resize(start + kDocumentHeaderSize, 0);
    out.resize(out.size() + 24, 0x11);  // one record of 24 bytes
    for (std::int32_t width : pens_) {
      PutI32(out, 0);
      PutI32(out, width);
      PutI32(out, 0);
    }
    out.resize(out.size() + 28 + 14, 0x22);  // one record of 28 and one of 14 bytes
    for (const auto& style : styles_) {
      Bytes record(18, 0);
      record[6] = static_cast<std::uint8_t>(style[0] >> 8), record[7] = static_cast<std::uint8_t>(style[0]);
      record[8] = static_cast<std::uint8_t>(style[1] >> 8), record[9] = static_cast<std::uint8_t>(style[1]);
      record[10] = static_cast<std::uint8_t>(style[2] >> 8), record[11] = static_cast<std::uint8_t>(style[2]);
      out.insert(out.end(), record.begin(), record.end());
    }
    for (const auto& layer : layers_) {
      Bytes record(128, 0);
      PatchI32(record, 8, static_cast<std::int64_t>(layer.size()));
      PatchI32(record, 120, static_cast<std::int64_t>(layer.size() * 32));
      out.insert(out.end(), record.begin(), record.end());
    }
    out.insert(out.end(), 4 * 4, 0x33);
    out.insert(out.end(), dataHeap.begin(), dataHeap.end());
    out.insert(out.end(), textHeap.begin(), textHeap.end());
    out.insert(out.end(), 4, 0x44);
    for (const auto& layer : layers_)
      for (const ClarisRecord& r : layer) {
        PutRect(out, r.rect);
        PutI16(out, r.type);
        PutI16(out, r.pen);
        PutI16(out, r.colour);
        PutI16(out, r.extra);
        PutI32(out, r.data);
        PutI32(out, 0);
      }
    out.insert(out.end(), 8, 0x55);
    return out;
  }

 private:
  using Heaped = std::vector<Bytes>;
  static std::int32_t AddBlock(Heaped& heap, Bytes block) {
    heap.push_back(std::move(block));
    return static_cast<std::int32_t>(4 * heap.size());
  }
  // B at offset 0, then one slot per handle, then the blocks: a handle's slot
  // holds its block's offset from B.
  static Bytes Heap(const Heaped& blocks) {
    Bytes out;
    const std::size_t base = 4 + 4 * blocks.size();
    PutI32(out, static_cast<std::int64_t>(base));
    std::size_t offset = 0;
    for (const Bytes& block : blocks) {
      PutI32(out, static_cast<std::int64_t>(offset));
      offset += block.size();
    }
    for (const Bytes& block : blocks) out.insert(out.end(), block.begin(), block.end());
    return out;
  }

  std::vector<std::int32_t> pens_;
  std::vector<std::array<std::int16_t, 3>> styles_;
  Heaped data_, text_;
  std::vector<std::vector<ClarisRecord>> layers_;
};

// Line block: the extended head's first 32 bytes (D2 the arrow word), then
// the arrowhead's three points when given.
inline Bytes LineBlock(std::int32_t arrowWord, const PtRect& relative,
                       const std::vector<std::pair<double, double>>& arrowhead = {}) {
  Bytes out = ExtendedHead(arrowWord, 0, relative);
  out.resize(32);
  for (const auto& [v, h] : arrowhead) PutPoint(out, v, h);
  return out;
}

// Point-list block of the plain form: head and Fixed points (v, h).
inline Bytes PointList(const std::vector<std::pair<double, double>>& points, bool extended = false) {
  Bytes out = extended ? ExtendedHead(0, 0, {}) : Bytes(12, 0);
  for (const auto& [v, h] : points) PutPoint(out, v, h);
  PatchI32(out, 4, static_cast<std::int64_t>(out.size()));
  return out;
}

// Plain text block: the text's handle, the five words (justification,
// length, style run at word 0), the style run naming the style.
inline Bytes PlainTextBlock(std::int32_t textHandle, std::int16_t justification, std::int16_t length,
                            std::int16_t style) {
  Bytes out;
  PutI32(out, 0);
  PutI32(out, 0);
  PutI32(out, textHandle);
  for (std::int16_t w : {std::int16_t{0}, justification, length, std::int16_t{0}, std::int16_t{0}}) PutI16(out, w);
  out.resize(24, 0);
  PutI16(out, 0);
  PutI16(out, style);
  return out;
}

// The 52-byte arc record: start angle and sweep in degrees, end points and
// the ellipse's rectangle relative to the header's top-left corner.
inline Bytes ArcRecord(double start, double sweep, std::pair<double, double> from, std::pair<double, double> to,
                       const PtRect& ellipse) {
  Bytes out(12, 0);
  PutI32(out, Fx(start));
  PutI32(out, Fx(sweep));
  PutPoint(out, from.first, from.second);
  PutPoint(out, to.first, to.second);
  PutRect(out, ellipse);
  return out;
}

// A drawing of three layers: the first holds a group (a line and a red
// rectangle) and a text, the second an oval, an arc, a rounded rectangle and
// a blue closed polygon, the last a point, a free curve and a line with an
// arrowhead.
inline ClarisCadWriter SampleDrawing() {
  ClarisCadWriter w;
  const std::uint16_t pen = w.AddPen(2);
  const std::int16_t style = w.AddStyle(0, 0, 24);
  w.Layer();
  w.Add({{0, 0, 0, 0}, 26});
  w.Add({{36, 36, 108, 216}, 2, pen});
  w.Add({{36, 36, 108, 216}, 3, pen, 0x4000 | 3});
  w.Add({{0, 0, 0, 0}, 27});
  const std::string words = "Gr\x9a\xa7" "e";
  const std::int32_t text = w.AddText(words);
  w.Add({{144, 36, 168, 180}, static_cast<std::uint16_t>(1 | ClarisBit::kBlock), 0, 0, 0,
         w.AddData(PlainTextBlock(text, 0, static_cast<std::int16_t>(words.size()), style))});
  w.Layer();
  w.Add({{216, 36, 288, 180}, 5, pen, 0x4000 | 4});
  w.Add({{216, 216, 288, 360}, 6, pen, 0x4000 | 5, 0,
         w.AddData(ArcRecord(0, 90, {0, 72}, {36, 144}, {0, 0, 72, 144}))});
  w.Add({{324, 36, 396, 180}, static_cast<std::uint16_t>(4 | ClarisBit::k5), pen});
  w.Add({{324, 216, 396, 360}, static_cast<std::uint16_t>(8 | ClarisBit::k5), pen, 0x4000 | 5, 0,
         w.AddData(PointList({{0, 0}, {72, 72}, {0, 144}}))});
  w.Layer();
  w.Add({{432, 36, 440, 44}, 14});
  w.Add({{432, 108, 504, 252}, 7, pen, 0, 0, w.AddData(PointList({{0, 0}, {36, 48}, {0, 96}, {72, 144}}))});
  w.Add({{432, 288, 504, 432}, static_cast<std::uint16_t>(2 | ClarisBit::kBlock), pen, 0, 0,
         w.AddData(LineBlock(2, {0, 0, 72, 144}, {{0, 0}, {0, 6}, {8, 0}}))});
  return w;
}

}  // namespace zoltest
