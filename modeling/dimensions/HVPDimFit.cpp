// How the dimension line of a linear dimension gives way to its texts: it
// is broken where the text crosses it, run out to a text beyond a witness
// line, or its arrowheads go outside on leaders when it is too short.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "dimensions/HVPDim.h"
#include "dimensions/LinearDimGeometry.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kHVPDimFitA1 = 0, kHVPDimFitB1 = 1, kHVPDimFitA2 = 2, kHVPDimFitB2 = 3, kHVPDimFitE1 = 4, kHVPDimFitE2 = 5;
constexpr double kFarAway = 10000;
constexpr double kFarthest = 1000000;

enum Placement : std::uint8_t { kHorizontal = 1, kBreakIn = 2, kOver = 3, kUnder = 4, kMiddle = 5 };

struct Crossings {
  int n = 0;
  std::array<Pt3D, 4> k{};
};

// Where the box's edges cross the segment s-e, in edge order.
Crossings TextCrossings(const DimenClass& d, const Pt3D& s, const Pt3D& e, const Pt3D box[5]) {
  const Pt3D& normal = d.Style.ZAxis;
  const short plane = Pt3DDominantAxis(normal.x, normal.y, normal.z);
  Pt3D corners[5];
  for (int j = 0; j < 5; ++j) corners[j] = lineardim::ProjectToPlane(box[j], normal, s);
  const Pt3D end = lineardim::ProjectToPlane(e, normal, s);
  Crossings out;
  for (int j = 0; j < 4 && out.n < 4; ++j) {
    const Pt3D segments[4] = {s, end, corners[j], corners[j + 1]};
    Pt3D hit;
    if (Pt3DSegmentIntersect(segments, &hit, nullptr, plane, 0)) out.k[static_cast<std::size_t>(out.n++)] = hit;
  }
  return out;
}

// The state the fitting steps share: the plain line, its direction, the
// text point's parameter along it, and the text box.
struct Fit {
  DimenClass& d;
  Pt3D box[5];
  Pt3D a1, b1, dn;
  double t = 0;
  int placement = 0;

  Pt3D& P(int i) { return d.DimLinePts[static_cast<std::size_t>(i)]; }

  // The box's extent along the line (its height for a vertical dimension
  // with horizontal text).
  double TextLength() const {
    if (d.Header.SubType == HVPDim::kSubtypeVertical && placement == kHorizontal)
      return Pt3DDistance(box[lineardim::kUL], box[lineardim::kLL]);
    return Pt3DDistance(box[lineardim::kLR], box[lineardim::kLL]);
  }
  double BoxHeight() const { return Pt3DDistance(box[lineardim::kUL], box[lineardim::kLL]); }

  Pt3D TextGapPoint(const Pt3D& p) const {
    const Pt3D gap = lineardim::ScaledTo(dn, 0.1 * BoxHeight());
    return t > 1 ? p - gap : p + gap;
  }

  // A horizontal text on a sloping line: where the line through the text
  // point enters the box on the side of the dimension line.
  Pt3D HorizontalTextEntry() const {
    const Pt3D span = b1 - a1;
    const Pt3D f = lineardim::Foot(d.Pts[2], a1, span);
    const Crossings c = TextCrossings(d, f - span, f + span, box);
    const Pt3D end = t > 1 ? b1 : a1;
    double best = kFarAway;
    Pt3D x = f;
    bool found = false;
    for (int i = 0; i < c.n; ++i) {
      const double dist = Pt3DDistance(c.k[static_cast<std::size_t>(i)], end);
      if (dist < best) best = dist, x = c.k[static_cast<std::size_t>(i)], found = true;
    }
    if (!found) return f;
    return x + lineardim::ScaledTo(span, t > 1 ? -0.1 * BoxHeight() : 0.1 * BoxHeight());
  }

  // The point of the text that is put at the line's end: its near end for
  // an inline text, its far end for one over or under the line.
  Pt3D TextEnd() const {
    const int s = d.Header.SubType;
    if (placement == kMiddle) return lineardim::Foot(lineardim::Mid(box[lineardim::kLL], box[lineardim::kUR]), a1, b1 - a1);
    if ((s == HVPDim::kSubtypeCurves || s == HVPDim::kSubtypeOblique) && placement == kHorizontal)
      return HorizontalTextEntry();
    const bool upright = (s == HVPDim::kSubtypeVertical || s == HVPDim::kSubtypeCurves ||
                          s == HVPDim::kSubtypeOblique) &&
                         placement == kHorizontal;
    const Pt3D start = upright ? box[lineardim::kUL] : box[lineardim::kLL];
    const Pt3D finish = upright ? box[lineardim::kLL] : box[lineardim::kLR];
    const bool reversed = Pt3DDot(dn, lineardim::UnitOf(finish - start)) < 0;
    const bool farEnd = placement == kOver || placement == kUnder;
    // Near end: the start unless reversed when the text lies forward.
    bool useFinish = (t >= 0) == reversed;
    if (farEnd) useFinish = !useFinish;
    return TextGapPoint(lineardim::Foot(useFinish ? finish : start, a1, b1 - a1));
  }

  double Leader() const { return d.Style.ArrowLeader; }
};

// The arrowheads stay inside; the line runs on to the text outside.
void TextOutside(Fit& f) {
  const Pt3D foot = lineardim::Foot(f.d.Pts[2], f.a1, f.b1 - f.a1);
  const Pt3D x = f.TextEnd();
  if (f.t > 1) {
    f.P(kHVPDimFitB2) = f.b1;
    f.P(kHVPDimFitB1) = foot;
    f.P(kHVPDimFitA2) = f.a1;
    lineardim::MoveTexts(f.d, -1, foot - x);
  } else if (f.t < 0) {
    f.P(kHVPDimFitA2) = f.b1;
    f.P(kHVPDimFitB1) = foot;
    f.P(kHVPDimFitB2) = f.a1;
    f.P(kHVPDimFitA1) = f.b1;
    lineardim::MoveTexts(f.d, -1, foot - x);
  } else {
    f.P(kHVPDimFitB2) = f.b1;
    f.P(kHVPDimFitA2) = f.a1;
    f.P(kHVPDimFitB1) = f.b1 + lineardim::ScaledTo(f.dn, f.Leader());
    lineardim::MoveTexts(f.d, -1, f.P(kHVPDimFitB1) - x);
  }
}

// The line is too short for its arrowheads: they point inwards from
// leaders outside the witness lines.
void ArrowsOutside(Fit& f) {
  double leader = f.Leader();
  if (f.d.Header.SubType == HVPDim::kSubtypeHorizontal && f.Leader() <= 0) leader = 3 * f.d.Style.ArrowLength;
  const Pt3D foot = lineardim::Foot(f.d.Pts[2], f.a1, f.b1 - f.a1);
  const Pt3D x = f.TextEnd();
  if (f.t >= 0 && f.t <= 1) {
    f.P(kHVPDimFitB2) = f.b1;
    f.P(kHVPDimFitA2) = f.b1 + lineardim::ScaledTo(f.dn, leader);
    f.P(kHVPDimFitB1) = f.a1 - lineardim::ScaledTo(f.dn, leader);
    if (f.d.Style.LeaderPresent) f.P(kHVPDimFitE1) = f.P(kHVPDimFitA2), f.P(kHVPDimFitE2) = f.a1;
    else f.P(kHVPDimFitE1) = f.a1, f.P(kHVPDimFitE2) = f.P(kHVPDimFitA2);
    lineardim::MoveTexts(f.d, -1, f.P(kHVPDimFitA2) - x);
  } else if (f.t < 0) {
    f.P(kHVPDimFitA2) = f.b1 + lineardim::ScaledTo(f.dn, leader);
    f.P(kHVPDimFitB2) = f.b1;
    f.P(kHVPDimFitB1) = foot;
    lineardim::MoveTexts(f.d, -1, f.d.Pts[2] - x);
  } else {
    f.P(kHVPDimFitB2) = f.b1;
    f.P(kHVPDimFitA2) = foot;
    f.P(kHVPDimFitB1) = f.a1 - lineardim::ScaledTo(f.dn, leader);
    lineardim::MoveTexts(f.d, -1, f.d.Pts[2] - x);
  }
}

bool FitOutside(Fit& f) {
  const DimStyle& s = f.d.Style;
  double least = 2 * s.ArrowLeader;
  if (s.ArrowType != 4 && 2 * s.ArrowLength > least) least = 2 * s.ArrowLength;
  const double length = Pt3DDistance(f.b1, f.a1);
  if (f.t >= 0 && f.t <= 1 && f.TextLength() <= length) return false;
  if (length > least) TextOutside(f);
  else ArrowsOutside(f);
  return true;
}

// Ordered feet of the first two crossings on the plain line.
void CrossingFeet(const Fit& f, const Crossings& c, Pt3D* first, Pt3D* second) {
  double t0 = 0, t1 = 0;
  Pt3D f0 = lineardim::Foot(c.k[0], f.a1, f.b1 - f.a1, &t0), f1 = lineardim::Foot(c.k[1], f.a1, f.b1 - f.a1, &t1);
  if (t1 < t0) std::swap(f0, f1);
  *first = f0;
  *second = f1;
}

bool ArrowsOutsideAroundText(Fit& f, const Crossings& c) {
  const DimStyle& s = f.d.Style;
  const double wt = f.TextLength(), length = Pt3DDistance(f.b1, f.a1);
  double least = 2 * s.ArrowLeader;
  if (s.ArrowType != 4 && least <= 0) least = 2 * s.ArrowLength;
  const double leader = s.ArrowLeader > 0 ? s.ArrowLeader : 3 * s.ArrowLength;
  if (!(wt < length && length < wt + least)) return false;
  f.P(kHVPDimFitB2) = f.b1;
  f.P(kHVPDimFitA2) = f.b1 + lineardim::ScaledTo(f.dn, leader);
  f.P(kHVPDimFitB1) = f.a1 - lineardim::ScaledTo(f.dn, leader);
  if (!s.LeaderPresent) {
    f.P(kHVPDimFitE1) = f.a1;
    f.P(kHVPDimFitE2) = f.P(kHVPDimFitA2);
  } else if (c.n > 1) {
    CrossingFeet(f, c, &f.P(kHVPDimFitE1), &f.P(kHVPDimFitE2));
  }
  return true;
}

void BreakLineAtText(Fit& f, const Crossings& c) {
  if (c.n >= 2) {
    Pt3D f0, f1;
    CrossingFeet(f, c, &f0, &f1);
    f.P(kHVPDimFitB2) = f.b1;
    f.P(kHVPDimFitB1) = f0;
    f.P(kHVPDimFitA2) = f1;
    f.P(kHVPDimFitE1) = f.a1;
    f.P(kHVPDimFitE2) = f.P(kHVPDimFitA2);
    return;
  }
  const Pt3D m = lineardim::Mid(f.box[lineardim::kLL], f.box[lineardim::kLR]);
  const double tm = lineardim::FootParam(m, f.a1, f.b1 - f.a1);
  const Pt3D middle = lineardim::Mid(f.a1, f.b1);
  f.P(kHVPDimFitB2) = f.b1;
  f.P(kHVPDimFitA2) = middle;
  f.P(kHVPDimFitB1) = middle;
  const Pt3D& a1 = f.a1;
  const Pt3D& b2 = f.b1;
  const double d1 = Pt3DDistance(m, a1), d2 = Pt3DDistance(m, b2);
  if (f.placement == kHorizontal) {
    const Crossings k = d1 <= d2 ? TextCrossings(f.d, b2, a1 + lineardim::ScaledTo(a1 - b2, 2 * d1), f.box)
                                 : TextCrossings(f.d, a1, b2 + lineardim::ScaledTo(b2 - a1, 2 * d2), f.box);
    double best = kFarthest;
    for (int i = 0; i < k.n; ++i) {
      const Pt3D& hit = k.k[static_cast<std::size_t>(i)];
      const double dist = Pt3DDistance(hit, a1);
      if (dist >= best) continue;
      best = dist;
      if (d1 < d2) f.P(kHVPDimFitA2) = hit;
      else f.P(kHVPDimFitB1) = hit;
    }
  } else if (f.placement == kBreakIn) {
    if (d2 <= d1) f.P(kHVPDimFitB1) = lineardim::Foot(f.P(kHVPDimFitB1), f.box[lineardim::kLL], f.box[lineardim::kUL] - f.box[lineardim::kLL]);
    else f.P(kHVPDimFitA2) = lineardim::Foot(f.P(kHVPDimFitA2), f.box[lineardim::kUR], f.box[lineardim::kLR] - f.box[lineardim::kUR]);
  } else if ((f.placement == kOver || f.placement == kUnder) && !(tm > 0 && tm < 1)) {
    if (d2 <= d1) f.P(kHVPDimFitB1) = lineardim::Foot(f.box[lineardim::kLR], a1, b2 - a1);
    else f.P(kHVPDimFitA2) = lineardim::Foot(f.box[lineardim::kLL], a1, b2 - a1);
  }
  f.P(kHVPDimFitE1) = f.a1;
  f.P(kHVPDimFitE2) = f.P(kHVPDimFitA2);
}

}  // namespace

void HVPDim::FitLineToText(DimenClass& d) {
  if (!d.Pts || d.NumDefPts < 3) return;
  Fit f{d, {}, d.DimLinePts[kHVPDimFitA1], d.DimLinePts[kHVPDimFitB1], {}, 0, d.Style.TextPlacement};
  const bool onLine = f.placement != kOver && f.placement != kUnder;
  if (!d.TextBox(onLine ? lineardim::kWidened : 0, f.box)) return;
  f.dn = lineardim::UnitOf(f.b1 - f.a1);
  f.t = lineardim::FootParam(d.Pts[2], f.a1, f.b1 - f.a1);
  Crossings c = TextCrossings(d, f.a1, f.b1, f.box);
  if (f.placement == kMiddle) c.n = 0;
  if (FitOutside(f)) return;
  if (ArrowsOutsideAroundText(f, c)) return;
  BreakLineAtText(f, c);
}
