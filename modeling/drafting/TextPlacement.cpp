// Building a text's outlines and placing them in the model: from the
// text's font through the shell's hook or from the stroke font, turned into
// the text's frame, broken into lines, or set along a curve.
#include <algorithm>
#include <cmath>

#include "base/TextEncoding.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/PlotterFont.h"
#include "drafting/TextClass.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kBlankAdvance = 0.7;
constexpr std::uint8_t kLinkTextCurve = 9;
constexpr char32_t kDegreeSign = 176, kDegreeSlot = 161;
constexpr std::size_t kMostBoxPoints = 150;
constexpr double kFarMargin = 100000.0;

std::u32string Decode(const std::string& text) {
  std::u32string chars;
  for (std::size_t i = 0; i < text.size();) chars.push_back(NextUtf8Code(text, &i));
  return chars;
}

const PlotterGlyph* StrokeGlyph(char32_t c) {
  if (c == kDegreeSign) c = kDegreeSlot;
  return c < PlotterGlyphTable::kSlots ? PlotterGlyphs().Glyph(static_cast<int>(c)) : nullptr;
}

bool HasPoints(const PlotterGlyph* glyph) {
  return glyph && !glyph->strokes.empty() && !glyph->strokes.front().points.empty();
}

template <class Fn>
void ForEachPoint(std::vector<TextGlyph>& glyphs, std::size_t from, Fn fn) {
  for (std::size_t i = from; i < glyphs.size(); ++i)
    for (GlyphContour& contour : glyphs[i].Contours)
      for (Pt3D& p : contour.Points) fn(p);
}

bool GlyphHasPoints(const TextGlyph& glyph) {
  return std::any_of(glyph.Contours.begin(), glyph.Contours.end(),
                     [](const GlyphContour& c) { return !c.Points.empty(); });
}

bool IsBreak(const std::u32string& chars, std::size_t i) {
  return i + 1 < chars.size() &&
         ((chars[i] == '\r' && chars[i + 1] == '\n') || (chars[i] == '\\' && chars[i + 1] == 'P'));
}

void Rotate(std::vector<TextGlyph>& glyphs, const Pt3D& axis, double degrees) {
  Xform3D turn;
  Xform3DRotation(Pt3D(), axis, degrees, &turn);
  for (TextGlyph& glyph : glyphs)
    for (GlyphContour& contour : glyph.Contours)
      Xform3D::TransformPoints(static_cast<int>(contour.Points.size()), contour.Points.data(), turn);
}

}  // namespace

double StrokeGlyphAdvance(char32_t c) {
  if (c == ' ') return kBlankAdvance;
  const PlotterGlyph* glyph = StrokeGlyph(c);
  return HasPoints(glyph) ? glyph->strokes.front().points.front().z : kBlankAdvance;
}

std::vector<TextGlyph> StrokeFontOutlines(const std::string& text) {
  std::vector<TextGlyph> glyphs;
  double pen = 0;
  for (const char32_t c : Decode(text)) {
    const PlotterGlyph* glyph = StrokeGlyph(c);
    if (!glyph) glyph = StrokeGlyph(' ');
    TextGlyph& record = glyphs.emplace_back();
    if (glyph) {
      for (const PlotterStroke& stroke : glyph->strokes) {
        GlyphContour& contour = record.Contours.emplace_back();
        for (const PlotterPoint& p : stroke.points) contour.Points.push_back({p.x + pen, p.y, 0});
        contour.OnCurve.assign(stroke.penFlags.begin(), stroke.penFlags.end());
        contour.OnCurve.resize(contour.Points.size(), 1);
      }
    }
    pen += StrokeGlyphAdvance(c) * kGlyphFrame;
  }
  return glyphs;
}

bool TextClass::HasOutlines() const {
  return std::any_of(Glyphs.begin(), Glyphs.end(), GlyphHasPoints);
}

bool TextClass::FetchAndPlace(const std::string& text, const Pt3D& at, std::vector<TextGlyph>* glyphs) const {
  const std::size_t count = Decode(text).size();
  const auto fetch = GetHooks().fetchOutlines;
  auto fetchWith = [&](std::uint8_t bits) {
    glyphs->clear();
    return fetch(Own.Style.fontId, bits, text, glyphs) && glyphs->size() >= count;
  };
  // Style bits the font cannot give are left out of this fetch only.
  const bool fetched = !IsStrokeFont() && fetch &&
                       (fetchWith(Own.Style.styleBits) || (Own.Style.styleBits != 0 && fetchWith(0)));
  if (!fetched) *glyphs = StrokeFontOutlines(text);
  glyphs->resize(count);
  // The glyph frame into the text's: x along XAxis (its length the width
  // factor), y along YAxis, z along Normal.
  const Pt3D x = Own.XAxis, y = Own.YAxis.Normalized(), z = Own.Normal.Normalized();
  ForEachPoint(*glyphs, 0, [&](Pt3D& p) { p = p.x * x + p.y * y + p.z * z; });
  if (Own.Style.angle != 0.0f) Rotate(*glyphs, z, Own.Style.angle);
  const double h = GetSize(true);
  const Pt3D origin = Header.SubType == kBox ? at - Pt3D{0, h, 0} : at;
  ForEachPoint(*glyphs, 0, [&](Pt3D& p) { p = origin + (h / kGlyphFrame) * p; });
  return true;
}

void TextClass::ApplyLineBreaks(const std::u32string& chars) {
  const double h = GetSize(true);
  const Pt3D up = Own.YAxis.Normalized();
  const Pt3D marginA = Pts[0], marginB = Pts[0] + up;
  for (std::size_t s = 0; s + 2 < chars.size() && s + 1 < Glyphs.size(); ++s) {
    if (!IsBreak(chars, s)) continue;
    Glyphs[s].Contours.clear();
    Glyphs[s + 1].Contours.clear();
    // The next line's first visible character touches the margin, indented
    // by a blank's advance per leading character without points.
    Pt3D offset;
    std::size_t first = s + 2;
    while (first < Glyphs.size() && !GlyphHasPoints(Glyphs[first])) ++first;
    if (first < Glyphs.size()) {
      double nearest = kFarMargin;
      for (const GlyphContour& contour : Glyphs[first].Contours)
        for (const Pt3D& p : contour.Points) {
          Pt3D foot;
          Pt3DFootOnLine(p, marginA, marginB, &foot);
          const double distance = Pt3DDistance(p, foot);
          if (distance < nearest) {
            nearest = distance;
            offset = foot - p;
          }
        }
      const double skipped = static_cast<double>(first - (s + 2));
      if (skipped > 0) offset = (offset.Length() - kBlankAdvance * h * skipped) * offset.Normalized();
    }
    const Pt3D shift = offset - h * up;
    ForEachPoint(Glyphs, s, [&](Pt3D& p) { p = p + shift; });
  }
}

void TextClass::PlaceAlongCurve(EntData* curve, const std::u32string& chars) {
  const double h = GetSize(true);
  const Pt3D side = (Pts[2] - Pts[1]).Normalized();
  double distance = 0, roll = 0;
  std::string one;
  for (std::size_t i = 0; i < chars.size() && i < Glyphs.size(); ++i) {
    one.clear();
    AppendUtf8(one, chars[i]);
    std::vector<TextGlyph> glyph;
    const auto fetch = GetHooks().fetchOutlines;
    if (IsStrokeFont() || !fetch || !fetch(Own.Style.fontId, Own.Style.styleBits, one, &glyph) || glyph.empty())
      glyph = StrokeFontOutlines(one);
    if (glyph.empty()) return;
    ForEachPoint(glyph, 0, [&](Pt3D& p) { p = (h / kGlyphFrame) * p; });
    Pt3D at, tangent;
    if (!CurveClass::PointAtDistance(curve, distance, &at, &tangent)) return;
    tangent.Normalize();
    // The advance: a blank one text height, other characters their width
    // and left bearing, tall narrow ones twice their width.
    if (chars[i] == ' ') {
      distance += h;
    } else {
      std::vector<Pt3D> points;
      for (const GlyphContour& contour : glyph[0].Contours)
        for (const Pt3D& p : contour.Points)
          if (points.size() < kMostBoxPoints) points.push_back(p);
      Pt3D min, max;
      if (!points.empty()) Pt3DListBounds(points.data(), static_cast<int>(points.size()), 1, 0, &min, &max);
      double width = max.x - min.x;
      if (width == 0) width = Pt3DDistance(min, max);
      const double factor = max.y - min.y > 7 * width ? 2.0 : 1.075;
      distance += factor * width + std::fabs(min.x);
    }
    Pt3D across1, across2;
    Pt3DAxesFromDirection(tangent, &across1, &across2);
    ForEachPoint(glyph, 0, [&](Pt3D& p) { p = p.x * tangent + p.y * across1 + p.z * across2; });
    if (i == 0) {
      Pt3D wanted = Pt3DCross(Pt3DCross(tangent, side), tangent);
      if (wanted.Length() < 0.001) wanted = across2;
      roll = Pt3DAngleDegrees(across1, Pt3D(), wanted, tangent);
    }
    if (roll != 0) Rotate(glyph, tangent, roll);
    ForEachPoint(glyph, 0, [&](Pt3D& p) { p = p + at; });
    Glyphs[i] = std::move(glyph[0]);
  }
}

void TextClass::BuildDisplayPoints(short, short, short) {
  if (!HasOutlineBit() && Header.SubType == kScreen && !IsStrokeFont()) return;
  Glyphs.clear();
  if (!Pts || NumDefPts < 1) return;
  const std::string text = GetText();
  const std::u32string chars = Decode(text);
  Glyphs.resize(chars.size());
  if (Header.SubType == kAlongCurve) {
    EntData* curve = nullptr;
    if (NumDefPts >= 3 && LINK_GetPLink(Links, kLinkTextCurve, 1, &curve) && curve) PlaceAlongCurve(curve, chars);
    return;
  }
  FetchAndPlace(text, Pts[0], &Glyphs);
  ApplyLineBreaks(chars);
}
