// Walking the contours of glyph outlines: straight segments between
// on-curve points, quadratic ones around control points, with the on-curve
// point implied midway between two control points in a row.
#include <algorithm>
#include <cmath>

#include "drafting/TextGlyphs.h"

namespace {

constexpr double kTextContourWalkSamePoint = 1e-6;

// Compares each axis by itself, in the units of the contour's own coordinates, not by distance.
bool Same(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kTextContourWalkSamePoint && std::fabs(a.y - b.y) <= kTextContourWalkSamePoint &&
         std::fabs(a.z - b.z) <= kTextContourWalkSamePoint;
}

Pt3D TextContourWalkMid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }

void Quadratic(const Pt3D& s, const Pt3D& c, const Pt3D& e, int samples, std::vector<Pt3D>* out) {
  // At least two samples, or the division by n - 1 would be by zero. Five give t = 0, 0.25, 0.5,
  // 0.75 and 1, both ends included.
  const int n = std::max(samples, 2);
  out->clear();
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / (n - 1), u = 1.0 - t;
    out->push_back(u * u * s + 2.0 * t * u * c + t * t * e);
  }
}

}  // namespace

void WalkContourSegments(const GlyphContour& contour, bool open,
                         const std::function<void(const ContourSegment&)>& segment) {
  // Points without a matching flag are left out, and fewer than two give no segment.
  const int n = static_cast<int>(std::min(contour.Points.size(), contour.OnCurve.size()));
  if (n < 2) return;
  // Open walks stop at the last point; closed ones wrap to the first.
  auto at = [&](int k) { return open ? std::min(k, n - 1) : k % n; };
  // With 4 points, index 5 reads point 1 in a closed walk and point 3 in an open one.
  auto on = [&](int k) { return contour.OnCurve[static_cast<std::size_t>(at(k))] != 0; };
  auto pt = [&](int k) { return contour.Points[static_cast<std::size_t>(at(k))]; };
  auto quadratic = [](const Pt3D& s, const Pt3D& c, const Pt3D& e) { return ContourSegment{s, c, e, true}; };
  Pt3D first;
  bool started = false;
  // Every step advances i by at least one, so two rounds bound a closed walk.
  for (int i = 0, steps = 0; i < (open ? n - 1 : n) && steps <= 2 * n; ++steps) {
    ContourSegment piece;
    if (on(i) && on(i + 1)) {
      piece = ContourSegment{pt(i), pt(i), pt(i + 1), false};
      i += 1;
    } else if (on(i) && on(i + 2)) {
      piece = quadratic(pt(i), pt(i + 1), pt(i + 2));
      i += 2;
    } else if (on(i)) {
      // Advances by one only, so the next step starts from the second control point's side of the
      // midpoint: on P0, off C1, off C2, on P3 gives P0 to mid(C1, C2), then that midpoint to P3.
      piece = quadratic(pt(i), pt(i + 1), TextContourWalkMid(pt(i + 1), pt(i + 2)));
      i += 1;
    } else if (!on(i + 1) && on(i + 2)) {
      piece = quadratic(TextContourWalkMid(pt(i), pt(i + 1)), pt(i + 1), pt(i + 2));
      i += 2;
    } else if (!on(i + 1)) {
      piece = quadratic(TextContourWalkMid(pt(i), pt(i + 1)), pt(i + 1), TextContourWalkMid(pt(i + 1), pt(i + 2)));
      i += 1;
    } else {
      // Taken when the contour begins with a control point followed by an on-curve point. The
      // curve's start then lies behind it: closed C0, P1, P2 with only C0 off the curve starts at
      // P2, bends by C0 and ends at P1.
      const int previous = i == 0 ? n - 1 : i - 1;
      const Pt3D before = contour.Points[static_cast<std::size_t>(previous)];
      const Pt3D s = contour.OnCurve[static_cast<std::size_t>(previous)] ? before : TextContourWalkMid(before, pt(i));
      piece = quadratic(s, pt(i), pt(i + 1));
      i += 1;
    }
    if (!started) {
      first = piece.start;
      started = true;
    }
    segment(piece);
    // Ends a closed walk that is back at its start before i reaches n. In the C0, P1, P2 case the
    // line from P1 to P2 closes it at i = 2; another step would give the first curve twice.
    if (!open && Same(piece.end, first)) break;
  }
}

void WalkContour(const GlyphContour& contour, int samples, bool open,
                 const std::function<void(const std::vector<Pt3D>&)>& segment) {
  std::vector<Pt3D> points;  // one segment, its storage kept from step to step
  WalkContourSegments(contour, open, [&](const ContourSegment& piece) {
    if (piece.quadratic)
      Quadratic(piece.start, piece.control, piece.end, samples, &points);
    else
      points.assign({piece.start, piece.end});
    // The same vector is refilled for each segment, so a callback must copy what it wants to keep.
    // Straight segments give two points whatever samples says.
    segment(points);
  });
}

void FlattenContourInto(const GlyphContour& contour, int samples, bool open, std::vector<Pt3D>* line) {
  line->clear();
  WalkContour(contour, samples, open, [line](const std::vector<Pt3D>& points) {
    // Drops the point shared by neighbouring segments: two curves of 5 samples make 9 points. The
    // closing point of a closed contour is kept, so its start stands both first and last.
    const bool joins = !line->empty() && Same(line->back(), points.front());
    line->insert(line->end(), points.begin() + (joins ? 1 : 0), points.end());
  });
}

std::vector<Pt3D> FlattenContour(const GlyphContour& contour, int samples, bool open) {
  std::vector<Pt3D> line;
  FlattenContourInto(contour, samples, open, &line);
  return line;
}
