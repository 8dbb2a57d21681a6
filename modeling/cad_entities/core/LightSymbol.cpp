/*
 * Builds a light's symbol from its kind, its points or faces and the view's width.
 * BuildLightSymbol picks one builder per kind, after checking that the light has the points or
 * faces that builder indexes without checks of its own. Each builder adds strokes for drawing and,
 * separately, the points for the box, so a change of shape usually has to be made in both. Area
 * lights are the one kind whose strokes can be left out.
 */
#include "cad_entities/core/LightSymbol.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/LightClass.h"
#include "display/view/View.h"
#include "math/CircleGeometry.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The share ScaleToView is given for the length of the small arrows on line and area lights.
constexpr double kArrowFraction = 0.05;

using Circle = std::vector<Pt3D>;

Circle MakeCircle(const Pt3D& centre, double radius, Pt3D normal) {
  // A zero normal, as from two coinciding points, falls back to the z axis. The negated test
  // catches NaN too.
  if (!(normal.Length() > 0)) normal = Pt3D{0, 0, 1};
  Circle points(kLightCirclePoints);
  ApproximateArc(&centre, radius, &normal, kLightCirclePoints, points.data());
  return points;
}

// The callers treat a circle as twelve steps, indices 0 to 11, with 0, 3, 6 and 9 as the quarters.
// The last of the 13 points isn't needed for the box.
void AddFirstTwelve(const Circle& c, std::vector<Pt3D>* out) {
  out->insert(out->end(), c.begin(), c.begin() + std::min<std::size_t>(12, c.size()));
}

void Stroke(LightSymbol* symbol, int pen, std::vector<Pt3D> points) { symbol->strokes.push_back({pen, std::move(points)}); }

// Two circles of radius s, joined by four lines, with an arrow through them. In a view 400 wide s
// is 10, so the second circle lies 20 along the direction and the arrow's tip 35.
void DistantSymbol(const LightClass& light, double s, LightSymbol* out) {
  const Pt3D p = light.Pts[0], t = light.Pts[1];
  Pt3D d;
  light.GetDirection(&d);
  const Circle a = MakeCircle(p, s, d), b = MakeCircle(p + 2 * s * d, s, d);
  if (light.PointsShown()) {
    Stroke(out, 0, {p, t});
    out->pointMarkers = true;
    out->extentPoints.push_back(p);
    out->extentPoints.push_back(t);
  }
  for (int k : {0, 3, 6, 9}) Stroke(out, 0, {a[k], b[k]});
  const Pt3D tip = p + 3.5 * s * d;
  Stroke(out, 1, {p, tip});
  Stroke(out, 0, a);
  Stroke(out, 0, b);
  AddFirstTwelve(a, &out->extentPoints);
  AddFirstTwelve(b, &out->extentPoints);
  out->extentPoints.push_back(p);
  out->extentPoints.push_back(tip);
}

void PointSymbol(const LightClass& light, double s, LightSymbol* out) {
  const Pt3D p = light.Pts[0];
  const Circle c1 = MakeCircle(p, s, {1, 0, 0}), c2 = MakeCircle(p, s, {0, 1, 0}), c3 = MakeCircle(p, s, {0, 0, 1});
  // Draws a line through two opposite points of a circle, stretched to 2.5 s on each side of the
  // centre: with s at 10 it is 50 long.
  auto axis = [&](const Circle& c, int from, int to) {
    const Pt3D a = p + 2.5 * s * (c[from] - p).Normalized();
    const Pt3D b = p + 2.5 * s * (c[to] - p).Normalized();
    Stroke(out, 2, {a, b});
    out->extentPoints.push_back(a);
    out->extentPoints.push_back(b);
  };
  axis(c1, 0, 6);
  axis(c1, 3, 9);
  Stroke(out, 0, c1);
  axis(c2, 0, 6);
  Stroke(out, 0, c2);
  Stroke(out, 0, c3);
  for (const Circle* c : {&c1, &c2, &c3}) AddFirstTwelve(*c, &out->extentPoints);
  out->positionMarker = light.PointsShown();
}

void SpotSymbol(const LightClass& light, double s, LightSymbol* out) {
  const Pt3D p = light.Pts[0], t = light.Pts[1];
  Pt3D d;
  light.GetDirection(&d);
  // With the points hidden the cone has a fixed length of 2 s; with them shown it reaches as far
  // as the target.
  double length = 2 * s;
  if (light.PointsShown()) {
    length = (t - p).Length();
    Stroke(out, 0, {p, t});
    out->pointMarkers = true;
    out->extentPoints.push_back(p);
    out->extentPoints.push_back(t);
  }
  const Pt3D base = p + length * d;
  const LightBlock& b = light.Block;
  // The delta is taken off both sides of the cone. A ConeAngle of 60 with a delta of 10 gives an
  // inner cone of 40, so at length 100 the radii are about 36 and 58. A delta near 0 would draw
  // the same circle twice.
  if (b.ConeDeltaAngle > 0.0001) {
    const double inner = std::tan((b.ConeAngle - 2 * b.ConeDeltaAngle) * kPi / 180 / 2) * length;
    Stroke(out, 0, MakeCircle(base, inner, d));
  }
  const Circle outer = MakeCircle(base, std::tan(b.ConeAngle * kPi / 180 / 2) * length, d);
  const Pt3D tip = p + 3.5 * s * d;
  Stroke(out, 1, {p, tip});
  const int n = light.PointsShown() ? 12 : 4;
  // Spreads n lines evenly over the twelve steps: n of 4 gives indices 0, 3, 6 and 9, n of 12
  // gives each one.
  for (int i = 0; i < n; ++i) Stroke(out, 0, {p, outer[static_cast<std::size_t>(i * 12 / n)]});
  Stroke(out, 0, outer);
  AddFirstTwelve(outer, &out->extentPoints);
  out->extentPoints.push_back(p);
  out->extentPoints.push_back(tip);
}

// Needs at least two points, as both the first and the last segment are indexed directly.
void LineSymbol(const LightClass& light, const std::vector<Pt3D>& points, double width, LightSymbol* out) {
  const int m = static_cast<int>(points.size());
  const Pt3D* p = points.data();
  double length = 0;
  for (int i = 1; i < m; ++i) length += (p[i] - p[i - 1]).Length();
  // The length is held between 5 and 100 and read as thousandths of the view's width, so the
  // radius stays within 0.5 and 10 percent of it. A length of 50 in a view 400 wide gives 20.
  const double r = std::clamp(length, 5.0, 100.0) / 1000 * width;
  auto arrows = [&](const Circle& c, const Pt3D& centre) {
    for (int k : {0, 3, 6, 9}) {
      const Pt3D end = c[k] + LightClass::ScaleToView(c[k] - centre, kArrowFraction);
      Stroke(out, 1, {c[k], end});
      out->extentPoints.push_back(c[k]);
      out->extentPoints.push_back(end);
    }
  };
  const Circle first = MakeCircle(p[0], r, p[1] - p[0]);
  Stroke(out, 0, first);
  AddFirstTwelve(first, &out->extentPoints);
  arrows(first, p[0]);
  Circle last;
  for (int i = 0; i + 1 < m; ++i) {
    const Pt3D along = p[i + 1] - p[i];
    // The circle at a segment's end is turned to the next segment, so it matches the circle that
    // one starts with and the tube's lines meet at the bend. The last segment has no next and uses
    // its own direction.
    const Pt3D next = i + 2 < m ? p[i + 2] - p[i + 1] : along;
    const Circle a = MakeCircle(p[i], r, along), b = MakeCircle(p[i + 1], r, next);
    for (int k : {0, 3, 6, 9}) Stroke(out, 0, {a[k], b[k]});
    AddFirstTwelve(a, &out->extentPoints);
    AddFirstTwelve(b, &out->extentPoints);
    last = b;
  }
  // Just the first and last circles are drawn; those at the bends serve the joining lines and the
  // box.
  Stroke(out, 0, last);
  const Circle end = MakeCircle(p[m - 1], r, p[m - 1] - p[m - 2]);
  AddFirstTwelve(end, &out->extentPoints);
  arrows(end, p[m - 1]);
  out->pointMarkers = light.PointsShown() && m <= 2;
}

void AreaSymbol(const LightClass& light, bool withStrokes, LightSymbol* out) {
  for (const FaceRecord& face : light.Faces->Faces())
    for (const DPt3D& v : face.vertices) out->extentPoints.emplace_back(&v);
  if (!withStrokes) return;
  ForEachAreaFacet(light, [out](int corners, const Pt3D* corner, const Pt3D* tip, const bool* hasTip) {
    for (int c = 0; c < corners; ++c)
      if (hasTip[c]) Stroke(out, 1, {corner[c], tip[c]});
    // The remainder closes the outline: with 3 corners the edge from corner 2 returns to 0.
    for (int c = 0; c < corners; ++c) Stroke(out, 0, {corner[c], corner[(c + 1) % corners]});
  });
}

}  // namespace

Pt3D LightNormalArrowTip(const Pt3D& corner, const Pt3D& normal) {
  return corner + LightClass::ScaleToView(normal, kArrowFraction);
}

// Without a view the width is 0, so the unit is 0 too and parts sized by it shrink to a point.
double LightSymbolViewWidth() { return gCurView ? gCurView->ModelWindowWidth() : 0; }

// A light that lacks the points or faces its kind needs gives a symbol with nothing but its unit
// set.
LightSymbol BuildLightSymbol(const LightClass& light, double viewWidth, bool withStrokes) {
  LightSymbol symbol;
  symbol.unit = kLightSymbolFraction * viewWidth;
  const double s = symbol.unit;
  switch (light.Kind()) {
    case LightKind::kDistant:
      if (light.Pts && light.NumDefPts >= 2) DistantSymbol(light, s, &symbol);
      break;
    case LightKind::kPoint:
      if (light.Pts && light.NumDefPts >= 1) PointSymbol(light, s, &symbol);
      break;
    case LightKind::kSpot:
      if (light.Pts && light.NumDefPts >= 2) SpotSymbol(light, s, &symbol);
      break;
    case LightKind::kLine: {
      // A line light read from a file may hold its polyline as display
      // points only.
      std::vector<Pt3D> points;
      // Definition points win; display points are used only when there are none.
      if (light.Pts && light.NumDefPts > 0)
        points.assign(light.Pts, light.Pts + light.NumDefPts);
      else if (light.DispPts)
        for (int i = 0; i < light.NumDispPts; ++i) points.emplace_back(&light.DispPts[i]);
      if (points.size() >= 2) LineSymbol(light, points, viewWidth, &symbol);
      break;
    }
    case LightKind::kArea:
      if (light.Faces) AreaSymbol(light, withStrokes, &symbol);
      break;
    default:
      break;
  }
  return symbol;
}
