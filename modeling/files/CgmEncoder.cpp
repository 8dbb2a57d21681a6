#include "files/CgmEncoder.h"

#include <cstring>
#include <new>

const char kCgmDefaultFonts[] =
    "TIMES_ROMAN,TIMES_BOLD,TIMES_ITALIC,TIMES_BOLD_ITALIC,HELVETICA,HELVETICA_BOLD,HELVETICA_ITALIC,"
    "HELVETICA_BOLD_ITALIC,COURIER,COURIER_BOLD,COURIER_ITALIC,COURIER_BOLD_ITALIC";

namespace {

constexpr int kShortFormMax = 30;
constexpr std::size_t kPartitionMax = 0x7FFF;

// The parameters of one element; short ones never leave its own buffer.
class Params {
 public:
  void I16(int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    Byte(u >> 8);
    Byte(u & 0xFF);
  }
  void Byte(int v) {
    if (size_ < kInline) {
      inline_[size_++] = static_cast<std::uint8_t>(v);
      return;
    }
    if (heap_.empty()) heap_.assign(inline_, inline_ + size_);
    heap_.push_back(static_cast<std::uint8_t>(v));
    ++size_;
  }
  void Point(int x, int y) { I16(x), I16(y); }
  // Fixed point: the whole part, then a zero fraction.
  void Real(int whole) { I16(whole), I16(0); }
  void String(std::string_view s) {
    Byte(static_cast<int>(s.size()));
    for (char c : s) Byte(static_cast<unsigned char>(c));
  }
  void LongString(std::string_view s) {
    Byte(255);
    I16(static_cast<int>(s.size()));
    for (char c : s) Byte(static_cast<unsigned char>(c));
  }
  const std::uint8_t* data() const { return size_ <= kInline ? inline_ : heap_.data(); }
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kInline = 48;
  std::uint8_t inline_[kInline];
  std::vector<std::uint8_t> heap_;
  std::size_t size_ = 0;
};

enum class Form { Short, Long };
enum class Padding { Even, Four };

bool Emit(CgmImage* image, int cls, int id, const Params& params, Form form = Form::Short,
          Padding padding = Padding::Even) {
  const std::size_t length = params.size();
  if (length > kPartitionMax) return false;
  std::vector<std::uint8_t>& out = image->bytes;
  const std::size_t before = out.size();
  const bool longForm = form == Form::Long || length > kShortFormMax;
  const int word = cls << 12 | id << 5 | (longForm ? 31 : static_cast<int>(length));
  std::size_t total = 2 + (longForm ? 2 : 0) + length + length % 2;
  if (padding == Padding::Four) total += (4 - (before + total) % 4) % 4;
  const std::size_t head = longForm ? 4 : 2;
  const std::uint8_t header[4] = {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF),
                                  static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
  try {
    // A short element is put together first and appended at once.
    std::uint8_t small[64] = {};
    if (total <= sizeof small) {
      std::memcpy(small, header, head);
      if (length) std::memcpy(small + head, params.data(), length);
      out.insert(out.end(), small, small + total);
    } else {
      out.insert(out.end(), header, header + head);
      out.insert(out.end(), params.data(), params.data() + length);
      out.resize(before + total);
    }
  } catch (const std::bad_alloc&) {
    out.resize(before);
    return false;
  }
  return true;
}

bool EmitI16(CgmImage* image, int cls, int id, int value) {
  Params p;
  p.I16(value);
  return Emit(image, cls, id, p);
}

bool EmitIndex(CgmImage* image, int cls, int id, int value) {
  Params p;
  p.Byte(value);
  return Emit(image, cls, id, p);
}

bool EmitSize(CgmImage* image, int id, short mode, int value) {
  Params p;
  if (mode != 0)
    p.Real(value);
  else
    p.I16(value);
  return Emit(image, 5, id, p);
}

bool EmitColourTable(CgmImage* image, int first, int last) {
  Params p;
  p.Byte(first);
  for (int i = first; i <= last; ++i) {
    p.Byte(image->colours[i].r);
    p.Byte(image->colours[i].g);
    p.Byte(image->colours[i].b);
  }
  return Emit(image, 5, 34, p, last - first + 1 >= 10 ? Form::Long : Form::Short, Padding::Four);
}

bool Drawing(const CgmImage* image) { return image && image->state == 1; }
bool ColourIndex(const CgmImage* image, int c) { return c >= 0 && c < image->colourCount; }

// An attribute's setter: -1 keeps it, its current value writes nothing.
template <typename Write>
int SetAttribute(CgmImage* image, int CgmImage::*field, int value, bool valid, Write write) {
  if (!image) return 0;
  if (value == -1 || value == image->*field) return 1;
  if (!valid || !write()) return 0;
  image->*field = value;
  return 1;
}

bool PointsInRange(const CgmImage* image, const cdPoint* points, int count) {
  for (int i = 0; i < count; ++i)
    if (!cdCheckPoint(image, points[i].x, points[i].y)) return false;
  return true;
}

int PointElement(CgmImage* image, int id, const cdPoint* points, int count, int least, int most) {
  if (!Drawing(image) || !points || count < least || count > most || !PointsInRange(image, points, count)) return 0;
  Params p;
  for (int i = 0; i < count; ++i) p.Point(points[i].x, points[i].y);
  return Emit(image, 4, id, p) ? 1 : 0;
}

bool WriteHeader(CgmImage* image) {
  Params begin;
  begin.String("cgmw: Norwen, Inc.");
  Params description;
  description.String(image->description);
  Params elements;
  elements.I16(1), elements.I16(-1), elements.I16(1);
  bool ok = Emit(image, 0, 1, begin, Form::Short, Padding::Four) && EmitI16(image, 1, 1, 1) &&
            Emit(image, 1, 2, description, Form::Long, Padding::Four) && EmitI16(image, 1, 7, 8) &&
            EmitI16(image, 1, 8, 8) && EmitIndex(image, 1, 9, 255) && Emit(image, 1, 11, elements);
  if (ok && !image->fonts.empty()) {
    Params fonts;
    std::string_view list = image->fonts;
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      fonts.String(list.substr(0, std::min<std::size_t>(comma, 255)));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    ok = Emit(image, 1, 13, fonts, Form::Long, Padding::Four);
  }
  return ok;
}

struct AttributeSet {
  int lineType, lineWidth, lineColour, fillStyle, fillColour, hatch, edgeType, edgeWidth, edgeColour,
      edgeVisibility, textFont, textColour, textHeight, textPath, markerType, markerSize, markerColour;
};

AttributeSet Current(const CgmImage* i) {
  return {i->lineType,   i->lineWidth,  i->lineColour, i->fillStyle,      i->fillColour, i->hatch,
          i->edgeType,   i->edgeWidth,  i->edgeColour, i->edgeVisibility, i->textFont,   i->textColour,
          i->textHeight, i->textPath,   i->markerType, i->markerSize,     i->markerColour};
}

void SetDefaultAttributes(CgmImage* i) {
  i->lineType = 1, i->lineWidth = 0, i->lineColour = 1;
  i->fillStyle = 0, i->fillColour = 1, i->hatch = 1;
  i->edgeType = 1, i->edgeWidth = 1, i->edgeColour = 1, i->edgeVisibility = 0;
  i->textFont = 1, i->textColour = 1, i->textHeight = -1, i->textPath = 0;
}

// Every attribute that differs from its default written again.
void WriteAttributesAgain(CgmImage* image) {
  const AttributeSet saved = Current(image);
  SetDefaultAttributes(image);
  image->markerType = image->markerSize = image->markerColour = 0;
  cdSetLineAttrib(image, saved.lineType, saved.lineWidth, saved.lineColour);
  cdSetShapeFillAttrib(image, saved.fillStyle, saved.fillColour, saved.hatch);
  cdSetShapeEdgeAttrib(image, saved.edgeType, saved.edgeWidth, saved.edgeColour, saved.edgeVisibility);
  cdSetTextAttrib(image, saved.textFont, saved.textColour, saved.textHeight);
  cdSetTextPath(image, saved.textPath);
  cdSetMarkerAttrib(image, saved.markerType, saved.markerSize, saved.markerColour);
}

bool BeginPicture(CgmImage* image, int sticky) {
  if ((image->state != 0 && image->state != 2) || sticky < 0 || sticky > 2) return false;
  Params name;
  name.String("picture " + std::to_string(image->pictureCount + 1));
  Params extent;
  extent.Point(0, 0), extent.Point(image->width, image->height);
  bool ok = Emit(image, 0, 3, name, Form::Short, Padding::Four) && EmitI16(image, 2, 2, 0);
  if (ok && sticky > 0) {
    const short modes[3] = {image->lineSpec, image->markerSpec, image->edgeSpec};
    for (int k = 0; k < 3 && ok; ++k)
      if (modes[k] != 1) ok = EmitI16(image, 2, 3 + k, modes[k]);
  }
  ok = ok && Emit(image, 2, 6, extent) && Emit(image, 0, 4, Params());
  if (!ok) return false;
  ++image->pictureCount;
  image->state = 1;
  if (sticky == 0) {
    SetDefaultAttributes(image);
    cdImageColorClear(image);
    return true;
  }
  if (sticky == 1 && image->colourCount > 0) EmitColourTable(image, 0, image->colourCount - 1);
  if (sticky == 2) cdImageColorClear(image);
  WriteAttributesAgain(image);
  return true;
}

}  // namespace

CgmImage* cdImageNew(int width, int height, std::string_view description) {
  if (width < 1 || height < 1 || width > kCgmMaxExtent || height > kCgmMaxExtent) return nullptr;
  auto* image = new (std::nothrow) CgmImage;
  if (!image) return nullptr;
  try {
    image->bytes.reserve(4096);
    image->description = std::string(description.substr(0, kCgmDescriptionMax));
    image->fonts = kCgmDefaultFonts;
  } catch (const std::bad_alloc&) {
    delete image;
    return nullptr;
  }
  image->fontCount = 12;
  cdImageSetDefaults(image);
  image->width = width;
  image->height = height;
  if (!WriteHeader(image) || !BeginPicture(image, 0)) {
    delete image;
    return nullptr;
  }
  return image;
}

int cdImageWrite(CgmImage* image, std::FILE* file) {
  if (!image || !file) return 0;
  image->output = file;
  cdImageEndPicture(image);
  if (image->state == 2 && !Emit(image, 0, 2, Params())) return 0;
  if (!image->bytes.empty() && std::fwrite(image->bytes.data(), 1, image->bytes.size(), file) != image->bytes.size())
    return 0;
  return 1;
}

void cdImageFree(CgmImage* image) { delete image; }

int cdImageNewPicture(CgmImage* image, int sticky) {
  if (!image || sticky < 0 || sticky > 2) return 0;
  cdImageEndPicture(image);
  return BeginPicture(image, sticky) ? 1 : 0;
}

int cdImageEndPicture(CgmImage* image) {
  if (!Drawing(image) || !Emit(image, 0, 5, Params())) return 0;
  image->state = 2;
  return 1;
}

int cdImageSetSize(CgmImage* image, int width, int height) {
  if (!image || width < 1 || height < 1 || width > kCgmMaxExtent || height > kCgmMaxExtent) return 0;
  image->width = width;
  image->height = height;
  return 1;
}

int cdImageSetOutput(CgmImage* image, std::FILE* file) {
  if (!image || !file) return 0;
  image->output = file;
  return 1;
}

int cdImageSetDefaults(CgmImage* image) {
  if (!image || image->state == 1) return 0;
  SetDefaultAttributes(image);
  image->lineSpec = image->markerSpec = image->edgeSpec = 1;
  return 1;
}

namespace {
int SetSpec(CgmImage* image, short CgmImage::*field, int mode) {
  if (!image || mode < 0 || mode > 2) return 0;
  image->*field = static_cast<short>(mode);
  return 1;
}
}  // namespace

int cdImageSetLineSpec(CgmImage* image, int mode) { return SetSpec(image, &CgmImage::lineSpec, mode); }
int cdImageSetMarkerSpec(CgmImage* image, int mode) { return SetSpec(image, &CgmImage::markerSpec, mode); }
int cdImageSetEdgeSpec(CgmImage* image, int mode) { return SetSpec(image, &CgmImage::edgeSpec, mode); }

int cdImageAddFont(CgmImage* image, const char* name) {
  if (!image || !name || !*name || std::strchr(name, ',')) return 0;
  image->fonts += (image->fonts.empty() ? "" : ",") + std::string(name);
  return ++image->fontCount;
}

int cdImageClearFonts(CgmImage* image) {
  if (!image) return 0;
  image->fonts.clear();
  image->fontCount = 0;
  return 1;
}

int cdImageColorAllocate(CgmImage* image, int r, int g, int b) {
  if (!image || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return -1;
  int index = -1;
  for (int i = 0; i < image->colourCount && index < 0; ++i)
    if (image->colours[i].free) index = i;
  if (index < 0) {
    if (image->colourCount >= 256) return -1;
    index = image->colourCount;
  }
  const CgmImage::Colour before = image->colours[index];
  image->colours[index] = {r, g, b, false};
  if (!EmitColourTable(image, index, index)) {
    image->colours[index] = before;
    return -1;
  }
  if (index == image->colourCount) ++image->colourCount;
  return index;
}

int cdImageColorExact(const CgmImage* image, int r, int g, int b) {
  if (!image) return -1;
  for (int i = 0; i < image->colourCount; ++i) {
    const CgmImage::Colour& c = image->colours[i];
    if (!c.free && c.r == r && c.g == g && c.b == b) return i;
  }
  return -1;
}

int cdImageColorClosest(const CgmImage* image, int r, int g, int b) {
  if (!image) return -1;
  int best = -1;
  long bestDistance = 0;
  for (int i = 0; i < image->colourCount; ++i) {
    const CgmImage::Colour& c = image->colours[i];
    if (c.free) continue;
    const long d = long{c.r - r} * (c.r - r) + long{c.g - g} * (c.g - g) + long{c.b - b} * (c.b - b);
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

int cdImageColorClear(CgmImage* image) {
  if (!image) return 0;
  for (CgmImage::Colour& c : image->colours) c.free = true;
  return 1;
}

int cdImageColorEmit(CgmImage* image, int first, int last) {
  if (!image || first < 0 || last < first || last >= image->colourCount || last - first + 1 > 255) return -1;
  return EmitColourTable(image, first, last) ? 1 : -1;
}

int cdSetLineType(CgmImage* image, int type) {
  return SetAttribute(image, &CgmImage::lineType, type, type >= 1 && type <= 5,
                      [&] { return EmitI16(image, 5, 2, type); });
}
int cdSetLineWidth(CgmImage* image, int width) {
  return SetAttribute(image, &CgmImage::lineWidth, width, true,
                      [&] { return EmitSize(image, 3, image->lineSpec, width); });
}
int cdSetLineColor(CgmImage* image, int colour) {
  return SetAttribute(image, &CgmImage::lineColour, colour, image && ColourIndex(image, colour),
                      [&] { return EmitIndex(image, 5, 4, colour); });
}
int cdSetMarkerType(CgmImage* image, int type) {
  return SetAttribute(image, &CgmImage::markerType, type, type >= 1 && type <= 5,
                      [&] { return EmitI16(image, 5, 6, type); });
}
int cdSetMarkerSize(CgmImage* image, int size) {
  return SetAttribute(image, &CgmImage::markerSize, size, true,
                      [&] { return EmitSize(image, 7, image->markerSpec, size); });
}
int cdSetMarkerColor(CgmImage* image, int colour) {
  return SetAttribute(image, &CgmImage::markerColour, colour, image && ColourIndex(image, colour),
                      [&] { return EmitIndex(image, 5, 8, colour); });
}
int cdSetTextFont(CgmImage* image, int font) {
  return SetAttribute(image, &CgmImage::textFont, font, image && font >= 1 && font <= image->fontCount,
                      [&] { return EmitI16(image, 5, 10, font); });
}
int cdSetTextColor(CgmImage* image, int colour) {
  return SetAttribute(image, &CgmImage::textColour, colour, image && ColourIndex(image, colour),
                      [&] { return EmitIndex(image, 5, 14, colour); });
}
int cdSetTextHeight(CgmImage* image, int height) {
  return SetAttribute(image, &CgmImage::textHeight, height, true,
                      [&] { return EmitI16(image, 5, 15, height); });
}
int cdSetTextOrient(CgmImage* image, int xUp, int yUp, int xBase, int yBase) {
  if (!image) return 0;
  Params p;
  p.Point(xUp, yUp), p.Point(xBase, yBase);
  return Emit(image, 5, 16, p) ? 1 : 0;
}
int cdSetTextPath(CgmImage* image, int path) {
  return SetAttribute(image, &CgmImage::textPath, path, true, [&] { return EmitI16(image, 5, 17, path); });
}
int cdSetFillStyle(CgmImage* image, int style) {
  return SetAttribute(image, &CgmImage::fillStyle, style,
                      style == 0 || style == 1 || style == 3 || style == 4,
                      [&] { return EmitI16(image, 5, 22, style); });
}
int cdSetFillColor(CgmImage* image, int colour) {
  return SetAttribute(image, &CgmImage::fillColour, colour, image && ColourIndex(image, colour),
                      [&] { return EmitIndex(image, 5, 23, colour); });
}
int cdSetHatch(CgmImage* image, int hatch) {
  return SetAttribute(image, &CgmImage::hatch, hatch, hatch >= 1 && hatch <= 6,
                      [&] { return EmitI16(image, 5, 24, hatch); });
}
int cdSetEdgeType(CgmImage* image, int type) {
  return SetAttribute(image, &CgmImage::edgeType, type, type >= 1 && type <= 5,
                      [&] { return EmitI16(image, 5, 27, type); });
}
int cdSetEdgeWidth(CgmImage* image, int width) {
  return SetAttribute(image, &CgmImage::edgeWidth, width, true,
                      [&] { return EmitSize(image, 28, image->edgeSpec, width); });
}
int cdSetEdgeColor(CgmImage* image, int colour) {
  return SetAttribute(image, &CgmImage::edgeColour, colour, image && ColourIndex(image, colour),
                      [&] { return EmitIndex(image, 5, 29, colour); });
}
int cdSetEdgeVis(CgmImage* image, int visible) {
  return SetAttribute(image, &CgmImage::edgeVisibility, visible, true,
                      [&] { return EmitI16(image, 5, 30, visible); });
}

int cdSetLineAttrib(CgmImage* image, int type, int width, int colour) {
  return cdSetLineType(image, type) && cdSetLineWidth(image, width) && cdSetLineColor(image, colour) ? 1 : 0;
}
int cdSetShapeFillAttrib(CgmImage* image, int style, int colour, int hatch) {
  return cdSetFillStyle(image, style) && cdSetFillColor(image, colour) && cdSetHatch(image, hatch) ? 1 : 0;
}
int cdSetShapeEdgeAttrib(CgmImage* image, int type, int width, int colour, int visible) {
  return cdSetEdgeType(image, type) && cdSetEdgeWidth(image, width) && cdSetEdgeColor(image, colour) &&
                 cdSetEdgeVis(image, visible)
             ? 1
             : 0;
}
int cdSetTextAttrib(CgmImage* image, int font, int colour, int height) {
  return cdSetTextFont(image, font) && cdSetTextColor(image, colour) && cdSetTextHeight(image, height) ? 1 : 0;
}
int cdSetMarkerAttrib(CgmImage* image, int type, int size, int colour) {
  return cdSetMarkerType(image, type) && cdSetMarkerSize(image, size) && cdSetMarkerColor(image, colour) ? 1 : 0;
}

bool cdCheckPoint(const CgmImage* image, int x, int y) {
  return image && x >= 0 && x < image->width && y >= 0 && y < image->height;
}

int cdLine(CgmImage* image, int x1, int y1, int x2, int y2) {
  const cdPoint points[2] = {{x1, y1, 1}, {x2, y2, 1}};
  return PointElement(image, 1, points, 2, 2, 2);
}
int cdPolyLine(CgmImage* image, const cdPoint* points, int count) {
  return PointElement(image, 1, points, count, 2, kCgmMaxPoints);
}
int cdMarker(CgmImage* image, int x, int y) {
  const cdPoint point{x, y, 1};
  return PointElement(image, 3, &point, 1, 1, 1);
}
int cdPolyMarker(CgmImage* image, const cdPoint* points, int count) {
  return PointElement(image, 3, points, count, 1, kCgmMaxPoints);
}
int cdPolygon(CgmImage* image, const cdPoint* points, int count) {
  return PointElement(image, 7, points, count, 3, kCgmMaxPoints);
}
int cdRectangle(CgmImage* image, int x1, int y1, int x2, int y2) {
  const cdPoint points[2] = {{x1, y1, 1}, {x2, y2, 1}};
  return PointElement(image, 11, points, 2, 2, 2);
}
int cdArc3Pt(CgmImage* image, int sx, int sy, int ix, int iy, int ex, int ey) {
  const cdPoint points[3] = {{sx, sy, 1}, {ix, iy, 1}, {ex, ey, 1}};
  return PointElement(image, 13, points, 3, 3, 3);
}
int cdEllipse(CgmImage* image, int cx, int cy, int d1x, int d1y, int d2x, int d2y) {
  const cdPoint points[3] = {{cx, cy, 1}, {d1x, d1y, 1}, {d2x, d2y, 1}};
  return PointElement(image, 17, points, 3, 3, 3);
}

int cdPolygonSet(CgmImage* image, const cdPoint* points, int count) {
  if (!Drawing(image) || !points || count < 3 || count > kCgmMaxSetPoints || !PointsInRange(image, points, count))
    return 0;
  Params p;
  for (int i = 0; i < count; ++i) p.Point(points[i].x, points[i].y), p.I16(points[i].edge);
  return Emit(image, 4, 8, p) ? 1 : 0;
}

int cdText(CgmImage* image, int x, int y, const char* text) {
  if (!Drawing(image) || !text || !cdCheckPoint(image, x, y)) return 0;
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(kCgmMaxText)) return 0;
  Params p;
  p.Point(x, y);
  p.I16(1);
  p.LongString(std::string_view(text, length));
  return Emit(image, 4, 4, p, Form::Long, Padding::Four) ? 1 : 0;
}

int cdCircle(CgmImage* image, int cx, int cy, int radius) {
  if (!Drawing(image) || !cdCheckPoint(image, cx, cy) || radius < 0 || radius > kCgmMaxExtent) return 0;
  Params p;
  p.Point(cx, cy), p.I16(radius);
  return Emit(image, 4, 12, p) ? 1 : 0;
}

int cdArc3PtClose(CgmImage* image, int sx, int sy, int ix, int iy, int ex, int ey, int closeType) {
  const cdPoint points[3] = {{sx, sy, 1}, {ix, iy, 1}, {ex, ey, 1}};
  if (!Drawing(image) || (closeType != 0 && closeType != 1) || !PointsInRange(image, points, 3)) return 0;
  Params p;
  for (const cdPoint& q : points) p.Point(q.x, q.y);
  p.I16(closeType);
  return Emit(image, 4, 14, p) ? 1 : 0;
}

int cdLineSolid(CgmImage* image, int x1, int y1, int x2, int y2, int colour) {
  if (!image) return 0;
  const int previous = image->lineType;
  if (!cdSetLineType(image, 1) || !cdSetLineColor(image, colour)) return 0;
  const int drawn = cdLine(image, x1, y1, x2, y2);
  cdSetLineType(image, previous);
  return drawn;
}

int cdLineColored(CgmImage* image, int x1, int y1, int x2, int y2, int colour) {
  return cdSetLineColor(image, colour) ? cdLine(image, x1, y1, x2, y2) : 0;
}

int cdRectangleOutline(CgmImage* image, int x1, int y1, int x2, int y2, int colour) {
  return cdLineSolid(image, x1, y1, x2, y1, colour) && cdLineSolid(image, x1, y2, x2, y2, colour) &&
                 cdLineSolid(image, x1, y1, x1, y2, colour) && cdLineSolid(image, x2, y1, x2, y2, colour)
             ? 1
             : 0;
}
