/*
 * Changes the slopes of splines by moving the defining points that stand for them and regenerating
 * the curve. A through-point spline keeps k through points followed by a start and an end slope
 * point, at k and k + 1, with a status for each in slopeStatus. A spline with slopes at all its
 * points keeps n anchors followed by their n handles, so anchor i has its handle at n + i. Picks
 * arrive as indices into that array, or as a negative index when no defining point was hit, and
 * then the pick position decides.
 */
#include "cad_entities/curves/SplineSlopes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"

namespace {

constexpr double kSplineSlopesFarAway = 100000;

// Also accepts a null curve, since the cast then gives null. The minimum of four points guarantees
// two through points beside the two slope points, or two anchors with their handles, so the index
// arithmetic of the callers stays in range.
BSplClass* WithForm(EntData* curve, std::uint8_t subType, int leastPoints) {
  auto* spline = dynamic_cast<BSplClass*>(curve);
  if (!spline || spline->Header.SubType != subType || !spline->Pts || spline->NumDefPts < leastPoints) return nullptr;
  return spline;
}

BSplClass* Through(EntData* curve) { return WithForm(curve, BSplSubType::kThrough, 4); }
BSplClass* Bezier(EntData* curve) { return WithForm(curve, BSplSubType::kThroughWithSlopes, 4); }

std::vector<std::int32_t> HitsOf(const PickRecord& record) {
  // HitCount can exceed what the record stores or be negative, so it is clamped at both ends
  // before the copy.
  const std::int32_t n = std::min(record.HitCount, record.HitCapacity());
  return {record.Hits.begin(), record.Hits.begin() + std::max(0, n)};
}

// Half the shorter chord from anchor i to its neighbours.
double HandleLength(const Pt3D* anchors, int n, int i) {
  // A negative value means no neighbour seen yet. With chords of 4 and 10 the handle length is 2.
  double shortest = -1;
  if (i > 0) shortest = Pt3DDistance(anchors[i], anchors[i - 1]);
  if (i + 1 < n) {
    const double next = Pt3DDistance(anchors[i], anchors[i + 1]);
    shortest = shortest < 0 ? next : std::min(shortest, next);
  }
  return shortest < 0 ? 0 : shortest / 2;
}

// A zero vector stays zero instead of being divided by its length; callers test for that to detect
// a missing direction.
Pt3D SplineSlopesUnit(const Pt3D& v) { return v.Length() > 0 ? v.Normalized() : Pt3D{}; }

// The tangent at anchor i of the cubic spline through it and its
// neighbours, parametrised by chord length, with unit slopes fixed at the
// neighbours when given (free, natural ends otherwise).
Pt3D SplineTangentAt(const Pt3D* anchors, int n, int i, const Pt3D* prevSlope, const Pt3D* nextSlope) {
  if (n < 2) return {};
  if (i > 0 && i + 1 < n) {
    const Pt3D& a = anchors[i - 1];
    const Pt3D& b = anchors[i];
    const Pt3D& c = anchors[i + 1];
    const double h0 = Pt3DDistance(a, b);
    const double h1 = Pt3DDistance(b, c);
    // Coinciding neighbours would divide by zero below, so the direction from the previous to the
    // next anchor is used instead.
    if (h0 <= 0 || h1 <= 0) return SplineSlopesUnit(c - a);
    // A neighbour without a given slope is assumed to run along its chord to the middle anchor.
    const Pt3D d0 = prevSlope ? *prevSlope : SplineSlopesUnit(b - a);
    const Pt3D d2 = nextSlope ? *nextSlope : SplineSlopesUnit(c - b);
    // Solves h1*d0 + 2(h0 + h1)*d1 + h0*d2 = rhs for d1, the condition for equal second
    // derivatives at b. For a (0,0), b (1,0), c (1,1) without given slopes, rhs is (3,3), d1 is
    // (0.5,0.5) and the result points at 45 degrees.
    const Pt3D rhs = 3.0 * ((h0 / h1) * (c - b) + (h1 / h0) * (b - a));
    return SplineSlopesUnit((1.0 / (2 * (h0 + h1))) * (rhs - h1 * d0 - h0 * d2));
  }
  // At an end: the natural end of the cubic to the one neighbour.
  const bool first = i == 0;
  const Pt3D& p = anchors[i];
  const Pt3D& q = anchors[first ? 1 : i - 1];
  const double h = Pt3DDistance(p, q);
  if (h <= 0) return {};
  // The chord runs forward along the curve at both ends, so the tangent never points backwards
  // just because the last anchor was asked for.
  const Pt3D chord = first ? (1.0 / h) * (q - p) : (1.0 / h) * (p - q);
  const Pt3D* fixed = first ? nextSlope : prevSlope;
  const Pt3D other = fixed ? *fixed : SplineSlopesUnit(chord);
  // Zero second derivative at the end gives (3 * chord - other) / 2. Chord (1,0) with other (0,1)
  // gives (1.5,-0.5) before it is made a unit vector; without a fixed slope the result is the
  // chord itself.
  return SplineSlopesUnit(0.5 * (3.0 * chord - other));
}

// Takes the neighbours' slopes from their present handles, so when several anchors are reset in
// turn, later ones build on the handles already changed.
void RecomputeHandle(BSplClass* curve, int i) {
  const int n = curve->NumDefPts / 2;
  Pt3D* anchors = curve->Pts;
  const auto slopeAt = [&](int j) { return SplineSlopesUnit(anchors[n + j] - anchors[j]); };
  const Pt3D prev = i > 0 ? slopeAt(i - 1) : Pt3D{};
  const Pt3D next = i + 1 < n ? slopeAt(i + 1) : Pt3D{};
  const Pt3D tangent = SplineTangentAt(anchors, n, i, i > 0 ? &prev : nullptr, i + 1 < n ? &next : nullptr);
  if (tangent.Length() == 0) return;
  anchors[n + i] = anchors[i] + HandleLength(anchors, n, i) * tangent;
}

}  // namespace

bool NearestBezierAnchor(EntData* curve, const Pt3D& point, int* index, Pt3D* anchor) {
  if (index) *index = -1;
  BSplClass* spline = Bezier(curve);
  if (!spline) return false;
  const int n = spline->NumDefPts / 2;
  // Anchors at this distance or farther are not found. On a tie the lower index wins, because the
  // comparison is strict.
  double nearest = kSplineSlopesFarAway;
  int found = -1;
  for (int i = 0; i < n; ++i) {
    const double d = Pt3DDistance(point, spline->Pts[i]);
    if (d < nearest) nearest = d, found = i;
  }
  if (found < 0) return false;
  if (index) *index = found;
  if (anchor) *anchor = spline->Pts[found];
  return true;
}

bool ResetSlope(EntData* curve, const PickRecord& record) {
  const std::vector<std::int32_t> hits = HitsOf(record);
  if (BSplClass* spline = Through(curve)) {
    // The number of through points. With 7 defining points k is 5: a hit on point 4, the last
    // through point, means slope point 6 and clears status 1. Hits on inner through points are
    // passed over.
    const int k = spline->NumDefPts - 2;
    bool freed = false;
    for (std::int32_t h : hits) {
      if (h < 0) continue;
      const int slope = h == 0 ? k : h == k - 1 ? k + 1 : h;
      if (slope != k && slope != k + 1) continue;
      if (spline->slopeStatus.size() < 2) spline->slopeStatus.resize(2, 0);
      spline->slopeStatus[static_cast<std::size_t>(slope - k)] = 0;
      freed = true;
    }
    return freed && spline->Regenerate();
  }
  if (BSplClass* spline = Bezier(curve)) {
    const int n = spline->NumDefPts / 2;
    bool any = false;
    for (std::int32_t h : hits) {
      if (h < 0) continue;
      const int anchor = h >= n ? h - n : h;
      if (anchor >= n) continue;
      RecomputeHandle(spline, anchor);
      any = true;
    }
    // An entirely empty pick resets all the handles, whereas a record whose hits were merely
    // unusable changes nothing.
    if (!any && record.HitCount == 0) {
      for (int i = 0; i < n; ++i) {
        // Without neighbour slopes the tangent depends on the anchors alone, so the order in which
        // the handles are overwritten does not matter.
        const Pt3D tangent = SplineTangentAt(spline->Pts, n, i, nullptr, nullptr);
        if (tangent.Length() > 0) spline->Pts[n + i] = spline->Pts[i] + HandleLength(spline->Pts, n, i) * tangent;
      }
      any = true;
    }
    return any && spline->Regenerate();
  }
  return false;
}

bool ReverseSlope(EntData* curve, std::span<const PickRecord> records) {
  if (BSplClass* spline = Through(curve)) {
    const int k = spline->NumDefPts - 2;
    // One flag per end: a slope named twice, by its through point and its slope point or by two
    // records, would otherwise be mirrored back to where it was.
    bool done[2] = {false, false};
    for (const PickRecord& record : records) {
      for (std::int32_t h : HitsOf(record)) {
        int which = -1;
        if (h < 0) {
          double t = 0;
          Pt3D foot, tangent;
          spline->ClosestPoint(0, record.HitPoints[0], &foot, &tangent, &t);
          // With no point hit, the half of the parameter range nearest to the pick chooses the
          // end.
          which = t >= 0.5 ? 1 : 0;
        } else if (h == 0 || h == k) {
          which = 0;
        } else if (h == k - 1 || h == k + 1) {
          which = 1;
        }
        if (which >= 0 && !done[which]) {
          const int through = which == 0 ? 0 : k - 1;
          Pt3D& slope = spline->Pts[k + which];
          // Mirrors the slope point in its through point: end (2,0) with slope point (3,1) gives
          // (1,-1). The status then becomes 1, so the slope counts as set and not free.
          slope = 2.0 * spline->Pts[through] - slope;
          if (spline->slopeStatus.size() < 2) spline->slopeStatus.resize(2, 0);
          spline->slopeStatus[static_cast<std::size_t>(which)] = 1;
          done[which] = true;
        }
        if (h < 0) break;
      }
    }
    return (done[0] || done[1]) && spline->Regenerate();
  }
  if (BSplClass* spline = Bezier(curve)) {
    const int n = spline->NumDefPts / 2;
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    bool any = false;
    for (const PickRecord& record : records) {
      for (std::int32_t h : HitsOf(record)) {
        int anchor = h;
        if (h < 0 && !NearestBezierAnchor(spline, record.HitPoints[0], &anchor, nullptr)) break;
        if (anchor >= n) anchor -= n;
        // Skips anchors already turned as well as indices outside the array.
        if (anchor < 0 || anchor >= n || done[static_cast<std::size_t>(anchor)]) continue;
        Pt3D& handle = spline->Pts[n + anchor];
        handle = 2.0 * spline->Pts[anchor] - handle;
        done[static_cast<std::size_t>(anchor)] = any = true;
      }
    }
    return any && spline->Regenerate();
  }
  return false;
}

bool NormaliseBezierHandles(EntData* curve, const PickRecord& record) {
  BSplClass* spline = Bezier(curve);
  if (!spline) return false;
  const int n = spline->NumDefPts / 2;
  bool any = false;
  // A hit on the first anchor itself counts too: its handle has the same
  // right to an even length as any other.
  for (std::int32_t h : HitsOf(record)) {
    if (h < 0) continue;
    const int anchor = h >= n ? h - n : h;
    if (anchor >= n) continue;
    const Pt3D direction = SplineSlopesUnit(spline->Pts[n + anchor] - spline->Pts[anchor]);
    // A handle lying on its anchor has no direction to keep and is left alone.
    if (direction.Length() == 0) continue;
    spline->Pts[n + anchor] = spline->Pts[anchor] + HandleLength(spline->Pts, n, anchor) * direction;
    any = true;
  }
  return any && spline->Regenerate();
}

Pt3D CurveDirectionAt(const Pt3D& v, const Pt3D& p, EntData* curve) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c) return {};
  Pt3D foot, tangent;
  double t = 0;
  c->ClosestPoint(0, p, &foot, &tangent, &t);
  Pt3D derivative;
  if (!c->Evaluate(0, t, &foot, &derivative)) derivative = tangent;
  const Pt3D d = SplineSlopesUnit(derivative);
  // The curve gives a line of direction and v picks the sense: the result is flipped when it
  // points against v and kept when perpendicular to it.
  return Pt3DDot(d, v) < 0 ? -1.0 * d : d;
}

// The callback receives the present slope vector and fills in the new one. When it returns false,
// nothing has been changed yet and the curve stays as it was.
bool SlopeFromDirection(EntData* curve, const Pt3D& pick, const std::function<bool(const Pt3D&, Pt3D*)>& choose) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c || !c->Pts || c->NumDefPts < 2) return false;
  if (BSplClass* spline = Bezier(curve)) {
    int anchor = -1;
    if (!NearestBezierAnchor(spline, pick, &anchor, nullptr)) return false;
    const int n = spline->NumDefPts / 2;
    Pt3D v;
    if (!choose(spline->Pts[n + anchor] - spline->Pts[anchor], &v)) return false;
    spline->Pts[n + anchor] = spline->Pts[anchor] + v;
    return spline->Regenerate();
  }
  Pt3D foot, tangent;
  double t = 0;
  c->ClosestPoint(0, pick, &foot, &tangent, &t);
  const bool atEnd = t >= 0.5;
  Pt3D direction;
  c->Evaluate(0, atEnd ? 1.0 : 0.0, &foot, &direction);
  direction = SplineSlopesUnit(direction);
  if (BSplClass* spline = Through(curve)) {
    const int k = spline->NumDefPts - 2;
    const Pt3D& from = spline->Pts[atEnd ? k - 1 : 0];
    Pt3D& slope = spline->Pts[atEnd ? k + 1 : k];
    Pt3D v;
    // Offers the curve's direction at that end, scaled to the present distance of the slope point,
    // so an unchanged answer keeps the length.
    if (!choose(Pt3DDistance(from, slope) * direction, &v)) return false;
    slope = from + v;
    if (spline->slopeStatus.size() < 2) spline->slopeStatus.resize(2, 0);
    spline->slopeStatus[atEnd ? 1 : 0] = 1;
    return spline->Regenerate();
  }
  auto* bspline = dynamic_cast<BSplClass*>(curve);
  auto* kernelCurve = dynamic_cast<ACurveClass*>(curve);
  const bool controlPoints = (bspline && bspline->Header.SubType == BSplSubType::kControlPoints) ||
                             (kernelCurve && kernelCurve->Header.SubType == ACurveSubType::kControlPoints);
  if (!controlPoints) return false;
  const int n = c->NumDefPts;
  const int end = atEnd ? n - 1 : 0, inner = atEnd ? n - 2 : 1;
  Pt3D v;
  if (!choose(Pt3DDistance(c->Pts[end], c->Pts[inner]) * direction, &v)) return false;
  // The slope runs forward along the curve, so the inner control point lies after the start but
  // before the end. With the end at (10,0) and v (2,0) it goes to (8,0).
  c->Pts[inner] = atEnd ? c->Pts[end] - v : c->Pts[end] + v;
  // The kernel data holds its own control points, which must follow the moved one before
  // Regenerate; they are matched by index only if both counts agree.
  if (kernelCurve && kernelCurve->nurbData &&
      static_cast<int>(kernelCurve->nurbData->controlPoints.size()) == n)
    kernelCurve->nurbData->controlPoints[static_cast<std::size_t>(inner)] = c->Pts[inner];
  return c->Regenerate();
}

namespace {

// The slope or handle the record names: its curve, end point and slope
// point indices; which (0 start, 1 end) for through-point curves, else -1.
BSplClass* NamedSlope(EntData* curve, const PickRecord& record, int* end, int* slopeAt, int* which) {
  const std::int32_t h = record.FirstHit();
  *which = -1;
  if (BSplClass* spline = Through(curve)) {
    const int k = spline->NumDefPts - 2;
    if (h < 0) {
      double t = 0;
      Pt3D foot, tangent;
      spline->ClosestPoint(0, record.HitPoints[0], &foot, &tangent, &t);
      *which = t >= 0.5 ? 1 : 0;
    } else if (h == 0 || h == k) {
      *which = 0;
    } else if (h == k - 1 || h == k + 1) {
      *which = 1;
    }
    // A hit on an inner through point names no slope, so the callers get null and change nothing.
    if (*which < 0) return nullptr;
    *end = *which == 0 ? 0 : k - 1;
    *slopeAt = k + *which;
    return spline;
  }
  if (BSplClass* spline = Bezier(curve)) {
    const int n = spline->NumDefPts / 2;
    int anchor = h;
    if (h < 0 && !NearestBezierAnchor(spline, record.HitPoints[0], &anchor, nullptr)) return nullptr;
    if (anchor >= n) anchor -= n;
    if (anchor < 0 || anchor >= n) return nullptr;
    *end = anchor;
    *slopeAt = n + anchor;
    return spline;
  }
  return nullptr;
}

}  // namespace

bool CurrentSlopeAngle(EntData* curve, const PickRecord& record, const Pt3D& xAxis, const Pt3D& normal,
                       double* degrees) {
  int end = 0, slopeAt = 0, which = 0;
  BSplClass* spline = NamedSlope(curve, record, &end, &slopeAt, &which);
  if (!spline || !degrees) return false;
  const Pt3D v = spline->Pts[slopeAt] - spline->Pts[end];
  // The y axis is normal x xAxis, so angles grow counterclockwise seen against the normal. With
  // normal (0,0,1) and xAxis (1,0,0), a slope (1,1,0) reads 45; results lie between -180 and 180.
  const Pt3D x = SplineSlopesUnit(xAxis), y = SplineSlopesUnit(Pt3DCross(normal, xAxis));
  *degrees = std::atan2(Pt3DDot(v, y), Pt3DDot(v, x)) * 180 / std::acos(-1.0);
  return true;
}

bool SetSlopeAngle(EntData* curve, const PickRecord& record, double degrees, const Pt3D& xAxis, const Pt3D& normal) {
  if (!std::isfinite(degrees)) return false;
  int end = 0, slopeAt = 0, which = 0;
  BSplClass* spline = NamedSlope(curve, record, &end, &slopeAt, &which);
  if (!spline) return false;
  // Handles have which = -1 and no status; only the two end slopes are marked as set.
  if (which >= 0) {
    if (spline->slopeStatus.size() < 2) spline->slopeStatus.resize(2, 0);
    spline->slopeStatus[static_cast<std::size_t>(which)] = 1;
  }
  const Pt3D x = SplineSlopesUnit(xAxis), y = SplineSlopesUnit(Pt3DCross(normal, xAxis));
  const double a = degrees * std::acos(-1.0) / 180;
  // Measured before the point moves, so turning keeps the length. The new slope lies wholly in the
  // plane of x and y: length 2 at 90 degrees puts the point at end + 2y.
  const double length = Pt3DDistance(spline->Pts[end], spline->Pts[slopeAt]);
  spline->Pts[slopeAt] = spline->Pts[end] + length * (std::cos(a) * x + std::sin(a) * y);
  return spline->Regenerate();
}
