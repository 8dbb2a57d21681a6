// Font families and glyph outlines from the toolkit's font database.
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "gdi_state.h"
#include "plat/font.h"

namespace plat {

namespace {

bool DrawsTrueType(const QString& family) {
  QFont font(family);
  font.setPixelSize(12);
  const QRawFont raw = QRawFont::fromFont(font);
  return raw.isValid() && !raw.fontTable("glyf").isEmpty();
}

// What the faces of one family have: TrueType outlines, others, or both.
struct FaceKinds {
  bool trueType = false, other = false;
  void Add(bool isTrueType) { (isTrueType ? trueType : other) = true; }
  bool Known() const { return trueType != other; }
};

struct FamilyFaces {
  FaceKinds normal, all;  // normal: upright faces of normal weight
  const FaceKinds& Deciding() const { return normal.trueType || normal.other ? normal : all; }
};

// One question to the font list for the faces of every family, instead of
// a font engine opened for each family.
std::map<std::string, FamilyFaces> FacesByFamily() {
  std::map<std::string, FamilyFaces> faces;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_OUTLINE, FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    FcChar8* format = nullptr;
    FcBool outline = FcFalse;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetString(font, FC_FONTFORMAT, 0, &format);
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // A colour or bitmap font in a TrueType file has no outlines.
    const bool trueType = outline && format && std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
    const bool normal = slant == FC_SLANT_ROMAN && weight == FC_WEIGHT_REGULAR;
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &family) == FcResultMatch; ++k) {
      FamilyFaces& f = faces[reinterpret_cast<const char*>(family)];
      f.all.Add(trueType);
      if (normal) f.normal.Add(trueType);
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return faces;
}

// A family the toolkit names with its foundry, "Family [Foundry]", is the
// list's "Family".
std::string ListName(const std::string& family) {
  const std::size_t bracket = family.rfind(" [");
  return bracket != std::string::npos && family.back() == ']' ? family.substr(0, bracket) : family;
}

}  // namespace

namespace {

std::set<std::string>& ProgramFamilies() {
  static std::set<std::string> families;
  return families;
}

}  // namespace

std::string AddProgramFont(const unsigned char* data, std::size_t size) {
  static std::map<const unsigned char*, std::string> added;
  if (!data || size == 0) return {};
  if (const auto it = added.find(data); it != added.end()) return it->second;
  const int id = QFontDatabase::addApplicationFontFromData(
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (id < 0) return {};
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return {};
  std::string family = families.front().toStdString();
  ProgramFamilies().insert(family);
  added.emplace(data, family);
  return family;
}

std::vector<FontFamily> FontFamilies() {
  const std::map<std::string, FamilyFaces> faces = FacesByFamily();
  std::vector<FontFamily> out;
  std::set<std::string> listed;
  // A family that several foundries make is listed once, by its own name,
  // which picks the toolkit's preferred maker.
  for (const QString& family : QFontDatabase::families()) {
    std::string name = ListName(family.toStdString());
    if (ProgramFamilies().count(name) || !listed.insert(name).second) continue;
    const auto it = faces.find(name);
    const bool known = it != faces.end() && it->second.Deciding().Known();
    const bool trueType = known ? it->second.Deciding().trueType : DrawsTrueType(QString::fromStdString(name));
    out.push_back({std::move(name), trueType});
  }
  return out;
}

bool FamilyDrawsTrueType(const std::string& family) { return DrawsTrueType(QString::fromStdString(family)); }

namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }
GlyphPoint At(const QPointF& p, bool on) { return {Round(p.x()), Round(-p.y()), on}; }

}  // namespace

bool OutlineGlyph(const FontSpec& spec, char32_t ch, GlyphOutline* out) {
  if (!out) return false;
  *out = {};
  QFont font = detail::MakeQFont(spec);
  font.setStyleStrategy(QFont::PreferOutline);
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return false;
  const QString text = QString::fromUcs4(&ch, 1);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  if (glyphs.size() != 1) return false;
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  out->advance = advances.isEmpty() ? 0 : Round(advances[0].x());
  const QPainterPath path = raw.pathForGlyph(glyphs[0]);
  std::vector<GlyphPoint>* contour = nullptr;
  QPointF start, last;
  auto close = [&] {
    if (!contour) return;
    // The closing line back to the start is the repeated start point.
    if (contour->size() > 1) {
      const GlyphPoint s = At(start, true);
      const GlyphPoint& e = contour->back();
      if (e.onCurve && e.x == s.x && e.y == s.y) contour->pop_back();
    }
    if (contour->empty()) {
      out->contours.pop_back();
    } else {
      contour->push_back(At(start, true));
    }
    contour = nullptr;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        close();
        out->contours.emplace_back();
        contour = &out->contours.back();
        start = last = QPointF(e.x, e.y);
        break;
      case QPainterPath::LineToElement:
        if (contour) contour->push_back(At(QPointF(e.x, e.y), true));
        last = QPointF(e.x, e.y);
        break;
      case QPainterPath::CurveToElement: {
        if (!contour || i + 2 >= path.elementCount()) return false;
        const QPointF c1(e.x, e.y);
        const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
        // Outlines made of quadratics come back degree-elevated: the one
        // control point is p0 + 1.5 (c1 - p0).
        const QPointF q = last + 1.5 * (c1 - last);
        contour->push_back(At(q, false));
        contour->push_back(At(end, true));
        last = end;
        i += 2;
        break;
      }
      default: break;
    }
  }
  close();
  return true;
}

}  // namespace plat
