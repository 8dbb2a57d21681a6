// Measuring and placing texts: widths, the layout rectangle, pixel sizes,
// extents and the hit test. Device fonts are measured through the shell's
// hooks; without them, and for the stroke font, from the stroke glyphs.
#include <algorithm>
#include <cmath>

#include "base/TextEncoding.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kLeastWidth = 0.0001;
constexpr short kMeasurePixels = 18;
constexpr short kNoViewPixels = 12;
constexpr short kMostPixels = 500;
constexpr std::size_t kLineMax = 255;

bool Printing() { return globals && globals->Printing; }
double PrintScale() { return Printing() && globals->PrintScale > 0 ? globals->PrintScale : 1.0; }

// The position and length of the line break at i: "\r\n" or "\P"; 0 for none.
std::size_t BreakAt(const std::string& text, std::size_t i) {
  if (i + 1 >= text.size()) return 0;
  return (text[i] == '\r' && text[i + 1] == '\n') || (text[i] == '\\' && text[i + 1] == 'P') ? 2 : 0;
}

bool HasBreak(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (BreakAt(text, i)) return true;
  return false;
}

// The right and up of the view in model directions.
void ViewAxes(Pt3D* right, Pt3D* up) {
  Pt3D o, x, y;
  ViewClass::TransformPoint(gCurView, 0, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::TransformPoint(gCurView, 1, 0, 0, &x.x, &x.y, &x.z);
  ViewClass::TransformPoint(gCurView, 0, 1, 0, &y.x, &y.y, &y.z);
  *right = (x - o).Normalized();
  *up = (y - o).Normalized();
}

bool MeasuresOnDevice(const TextClass& text) {
  return !text.IsStrokeFont() && TextClass::GetHooks().measureText && TextClass::GetHooks().fontAscentDescent;
}

}  // namespace

std::vector<std::string> SplitTextLines(const std::string& text, bool whole) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::size_t n = BreakAt(text, i)) {
      if (lines.size() == TextClass::kMostLines) break;
      lines.emplace_back();
      i += n - 1;
      continue;
    }
    if (whole || lines.back().size() < kLineMax) lines.back() += text[i];
  }
  return lines;
}

short TextSizeToPixels(double height) {
  if (!gCurView) return kNoViewPixels;
  height /= PrintScale();
  const double h = gCurView->windowMax.y - gCurView->windowMin.y;
  const double ratio = h > 1e-6 ? height / h : 0.01;
  const double pixels = std::abs(gCurView->screenBottom - gCurView->screenTop) * ratio;
  if (!(pixels < kMostPixels)) return kMostPixels;
  return static_cast<short>(pixels);
}

double PixelsToModelHeight(int pixels) {
  if (!gCurView) return 0.1;
  Pt3D a, b;
  ViewClass::ScreenToPlane(gCurView, 0, 0, &a.x, &a.y, &a.z);
  ViewClass::ScreenToPlane(gCurView, 0, pixels, &b.x, &b.y, &b.z);
  return std::abs(b.y - a.y);
}

double TextClass::MeasureWidth() const {
  std::string measured = GetText();
  if (HasBreak(measured)) {
    const auto lines = SplitTextLines(measured);
    measured = *std::max_element(lines.begin(), lines.end(),
                                 [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  }
  return MeasureLineWidth(measured);
}

double TextClass::MeasureLineWidth(const std::string& measured) const {
  const double h = GetSize(true);
  double width = 0;
  if (MeasuresOnDevice(*this)) {
    const double pixels = kMeasurePixels * PrintScale();
    const int w = TextClass::GetHooks().measureText(Own.Style.fontId, static_cast<short>(pixels), Own.Style.styleBits, measured);
    width = w > 0 ? w / pixels * h : 0;
  } else {
    for (std::size_t i = 0; i < measured.size();) width += StrokeGlyphAdvance(NextUtf8Code(measured, &i)) * h;
  }
  const double factor = Own.XAxis.Length();
  if (std::abs(factor - 1) > 0.0001) width *= factor;
  return width;
}

double TextClass::BoxWidth() const {
  if (Header.SubType != kBox || !Pts || NumDefPts < 2) return 0;
  return std::abs(Pt3DDot(Pts[1] - Pts[0], Own.XAxis.Normalized()));
}

std::vector<std::string> TextClass::WrappedLines(double width) const {
  std::vector<std::string> lines;
  const std::string text = FullText();
  std::string paragraph;
  auto wrap = [&] {
    // Words go onto the line while it stays within the width; a word wider
    // than the width stands on a line of its own.
    std::string line;
    std::size_t i = 0;
    bool any = false;
    while (i <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', i);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(i, end - i);
      const std::string longer = any ? line + " " + word : word;
      if (any && width > 0 && MeasureLineWidth(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      any = true;
      i = end + 1;
    }
    lines.push_back(line);
    paragraph.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::size_t n = BreakAt(text, i)) {
      wrap();
      i += n - 1;
    } else if (text[i] == '\n') {
      wrap();
    } else {
      paragraph += text[i];
    }
  }
  wrap();
  return lines;
}

double TextClass::SplitAscentDescent(double* ascent, double* descent, bool raw) const {
  const double h = GetSize(raw);
  double up = h;
  int a = 0, d = 0;
  if (MeasuresOnDevice(*this) &&
      GetHooks().fontAscentDescent(Own.Style.fontId, TextSizeToPixels(Own.Style.height), Own.Style.styleBits, &a, &d) &&
      a + d > 0)
    up = a * h / (a + d);
  if (ascent) *ascent = up;
  if (descent) *descent = h - up;
  return h;
}

void TextClass::LayoutAxes(Pt3D* right, Pt3D* up, bool viewAligned) const {
  if (viewAligned && gCurView) {
    ViewAxes(right, up);
    return;
  }
  *right = Own.XAxis.Normalized();
  *up = Own.YAxis;
}

void TextClass::Layout(short, Pt3D origin, Pt3D corners[5]) const {
  double w = MeasureWidth();
  double h = GetSize(true);
  if (Header.SubType == kBox && Pts && NumDefPts >= 2) {
    const Pt3D p0 = Pts[0], p1 = Pts[1];
    const Pt3D x = Own.XAxis.Normalized(), y = Own.YAxis.Normalized();
    corners[1] = p0;
    corners[3] = p1;
    corners[2] = p0 + Pt3DDot(p1 - p0, x) * x;
    corners[0] = p0 + Pt3DDot(p1 - p0, y) * y;
    corners[4] = corners[0];
    return;
  }
  if (MeasuresOnDevice(*this)) {
    int a = 0, d = 0;
    const short pixels = TextSizeToPixels(h);
    if (GetHooks().fontAscentDescent(Own.Style.fontId, pixels, Own.Style.styleBits, &a, &d)) {
      const double p = (pixels > 0 ? pixels : 1) * PrintScale();
      h -= d / p * h;
    }
  }
  corners[0] = origin;
  if (Header.SubType == kAlongCurve) w = h;
  Pt3D right, up;
  // A screen text stands upright on the screen, on the sheet as in a drawing
  // view that owns it; one owned by another entity keeps its own axes.
  const bool upright = Header.SubType == kScreen && !IsStrokeFont() && (Header.Owner == 0 || FindOwnerSheetView(this));
  LayoutAxes(&right, &up, upright);
  if (w < 1e-8) w = kLeastWidth;
  const std::string text = GetText();
  if (HasBreak(text)) {
    // The first line stands on the origin and each further one a height lower.
    const double n = static_cast<double>(SplitTextLines(text).size());
    if (n > 1) corners[0] = corners[0] - up.Normalized().WithLength((n - 1) * h);
    h *= n;
  }
  corners[1] = corners[0] + h * up;
  corners[2] = corners[1] + w * right;
  corners[3] = corners[0] + w * right;
  corners[4] = corners[0];
  if (Own.Style.angle != 0.0f) {
    Xform3D turn;
    Xform3DRotation(origin, Own.Normal, Own.Style.angle, &turn);
    Xform3D::TransformPoints(5, corners, turn);
  }
}

void TextClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max || !Pts || NumDefPts <= 0) return;
  if (Header.SubType == kBox) {
    Pt3DListBounds(Pts, std::min(NumDefPts, 2), 0, flags, min, max);
    return;
  }
  if (HasOutlines()) {
    for (const TextGlyph& glyph : Glyphs)
      for (const GlyphContour& contour : glyph.Contours)
        if (!contour.Points.empty())
          Pt3DListBounds(contour.Points.data(), static_cast<int>(contour.Points.size()), 0, flags, min, max);
    return;
  }
  const Pt3D p0 = Pts[0];
  Pt3D right = Own.XAxis.Normalized(), up = Own.YAxis.Normalized();
  if (Header.SubType == kScreen && gCurView) {
    ViewAxes(&right, &up);
    Own.ViewSubtype = gCurView->subType;
  }
  const double w = MeasureWidth();
  const double h = GetSize(true);
  if (flags == -2) {
    *min = p0;
    *max = p0 + w * right;
    return;
  }
  // The first line stands on the origin and each further one a height lower.
  const std::string text = GetText();
  const std::size_t lines = HasBreak(text) ? std::max<std::size_t>(SplitTextLines(text).size(), 1) : 1;
  const double below = static_cast<double>(lines - 1) * h;
  const Pt3D low = p0 - below * up;
  const Pt3D box[4] = {low, low + w * right, p0 + w * right + h * up, p0 + h * up};
  Pt3DListBounds(box, 4, 0, flags, min, max);
}

short TextClass::PickOutlinePoints(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!Pts || NumDefPts <= 0) return -1;
  bool hit = false;
  for (const TextGlyph& glyph : Glyphs)
    for (const GlyphContour& contour : glyph.Contours)
      for (Pt3D p : contour.Points) {
        if (record->HitCount >= record->HitCapacity()) return hit ? 1 : -1;
        ViewClass::Project(gCurView, 1, &p, 0);
        if (!(rect[kPickLeft] < p.x && p.x < rect[kPickRight] && rect[kPickBottom] < p.y && p.y < rect[kPickTop]))
          continue;
        if (!PickAddHit(record, this, 0, Pts[0], nullptr, 2)) return hit ? 1 : -1;
        if (!request || !request->AllHits) return 1;
        hit = true;
      }
  return hit ? 1 : -1;
}

short TextClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!rect || !record || !gCurView) return 0;
  if (Header.SubType == kBox && PickEntPoints(this, request, rect, record)) return 1;
  if (Pts && NumDefPts > 0) {
    const std::int32_t count = NumDefPts;
    NumDefPts = 1;
    const std::int16_t hit = PickEntPoints(this, request, rect, record);
    NumDefPts = count;
    if (hit) return 1;
  }
  if (const short hit = PickOutlinePoints(request, rect, record); hit >= 0) return hit;
  if (!Pts || NumDefPts <= 0) return 0;
  Pt3D corners[5];
  Layout(-10, Pts[0], corners);
  ViewClass::Project(gCurView, 5, corners, 0);
  for (Pt3D& c : corners) c.z = 0;
  const Pt3D centre{(rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2, 0};
  const Pt3D normal{0, 0, 1};
  PolygonPointQuery query;
  query.point = centre;
  query.normal = &normal;
  query.polygon = corners;
  query.count = 4;
  if (!PointInPolygon3D(query)) return 0;
  // The hit point: the model point under the centre, on the text's plane.
  Pt3D atCentre;
  ViewClass::TransformPoint(gCurView, centre.x, centre.y, 0, &atCentre.x, &atCentre.y, &atCentre.z);
  const Pt3D planeNormal = (Header.SubType == kScreen ? gCurView->ViewDirection() : Own.Normal).Normalized();
  const Pt3D onPlane = atCentre - Pt3DDot(atCentre - Pts[0], planeNormal) * planeNormal;
  return PickAddHit(record, this, 0, onPlane, nullptr, 3) ? 1 : 0;
}
