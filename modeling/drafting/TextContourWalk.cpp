// Walking the contours of glyph outlines: straight segments between
// on-curve points, quadratic ones around control points, with the on-curve
// point implied midway between two control points in a row.
#include <algorithm>
#include <cmath>

#include "drafting/TextGlyphs.h"

namespace {

constexpr double kSamePoint = 1e-6;

bool Same(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint &&
         std::fabs(a.z - b.z) <= kSamePoint;
}

Pt3D Mid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }

void Quadratic(const Pt3D& s, const Pt3D& c, const Pt3D& e, int samples, std::vector<Pt3D>* out) {
  const int n = std::max(samples, 2);
  out->clear();
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / (n - 1), u = 1.0 - t;
    out->push_back(u * u * s + 2.0 * t * u * c + t * t * e);
  }
}

}  // namespace

void WalkContour(const GlyphContour& contour, int samples, bool open,
                 const std::function<void(const std::vector<Pt3D>&)>& segment) {
  const int n = static_cast<int>(std::min(contour.Points.size(), contour.OnCurve.size()));
  if (n < 2) return;
  // Open walks stop at the last point; closed ones wrap to the first.
  auto at = [&](int k) { return open ? std::min(k, n - 1) : k % n; };
  auto on = [&](int k) { return contour.OnCurve[static_cast<std::size_t>(at(k))] != 0; };
  auto pt = [&](int k) { return contour.Points[static_cast<std::size_t>(at(k))]; };
  Pt3D first;
  bool started = false;
  std::vector<Pt3D> points;  // one segment, its storage kept from step to step
  // Every step advances i by at least one, so two rounds bound a closed walk.
  for (int i = 0, steps = 0; i < (open ? n - 1 : n) && steps <= 2 * n; ++steps) {
    if (on(i) && on(i + 1)) {
      points.assign({pt(i), pt(i + 1)});
      i += 1;
    } else if (on(i) && on(i + 2)) {
      Quadratic(pt(i), pt(i + 1), pt(i + 2), samples, &points);
      i += 2;
    } else if (on(i)) {
      Quadratic(pt(i), pt(i + 1), Mid(pt(i + 1), pt(i + 2)), samples, &points);
      i += 1;
    } else if (!on(i + 1) && on(i + 2)) {
      Quadratic(Mid(pt(i), pt(i + 1)), pt(i + 1), pt(i + 2), samples, &points);
      i += 2;
    } else if (!on(i + 1)) {
      Quadratic(Mid(pt(i), pt(i + 1)), pt(i + 1), Mid(pt(i + 1), pt(i + 2)), samples, &points);
      i += 1;
    } else {
      const int previous = i == 0 ? n - 1 : i - 1;
      const Pt3D before = contour.Points[static_cast<std::size_t>(previous)];
      const Pt3D s = contour.OnCurve[static_cast<std::size_t>(previous)] ? before : Mid(before, pt(i));
      Quadratic(s, pt(i), pt(i + 1), samples, &points);
      i += 1;
    }
    if (!started) {
      first = points.front();
      started = true;
    }
    segment(points);
    if (!open && Same(points.back(), first)) break;
  }
}

void FlattenContourInto(const GlyphContour& contour, int samples, bool open, std::vector<Pt3D>* line) {
  line->clear();
  WalkContour(contour, samples, open, [line](const std::vector<Pt3D>& points) {
    const bool joins = !line->empty() && Same(line->back(), points.front());
    line->insert(line->end(), points.begin() + (joins ? 1 : 0), points.end());
  });
}

std::vector<Pt3D> FlattenContour(const GlyphContour& contour, int samples, bool open) {
  std::vector<Pt3D> line;
  FlattenContourInto(contour, samples, open, &line);
  return line;
}
