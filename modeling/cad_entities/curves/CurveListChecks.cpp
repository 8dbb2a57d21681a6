/*
 * Compares curves pairwise and tests whole lists for lying in one plane, by sampling points along
 * the curves and by asking the kernel how their edges relate. CurveList::FindOverlap runs
 * CurvesOverlap over pairs and IsCoplanar makes two passes, one to find a plane and one to measure
 * against it. Both skip entries that are not curves, and both use HighlightCurve to mark the
 * offender. FindMatchingCurve rests on SameCurveGeometry, which projects sample points of one
 * curve onto the other. Cheap tests such as null, kind and box come before the costly evaluations.
 */
#include "cad_entities/curves/CurveListChecks.h"

#include <cmath>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/CurveShape.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "kernel/CurveRelations.h"
#include "math/CurvePlane.h"

namespace {

// Compared with the absolute dot product of unit vectors, so directions within about 0.01 radian
// of parallel, or of opposite, count as parallel.
constexpr double kParallel = 0.9999500004166653;
constexpr double kDegenerate = 0.0001;
constexpr double kOffPlane = 0.0005;
constexpr double kCurveListChecksOnCurve = 0.00001;
// How close an edge must lie along another to overlap it.
constexpr double kOverlapTolerance = 1e-6;

bool IsListedCurve(const EntData* e) { return e && e->HasCurveBlock() == 1; }
bool CurveListChecksIsPolygon(const EntData* e) { return e && e->Header.Kind == EntKind::kPolygon; }

// A polygon's outline as it is drawn (its display points, made when missing).
std::vector<Pt3D> PolygonOutline(EntData* polygon) {
  // Reading an outline can therefore change the entity. When no display points come of the build,
  // the outline is empty.
  if (!polygon->DispPts) polygon->BuildDisplayPoints(0, 0, 0);
  std::vector<Pt3D> out;
  for (int i = 0; polygon->DispPts && i < polygon->NumDispPts; ++i)
    out.push_back({polygon->DispPts[i].x, polygon->DispPts[i].y, polygon->DispPts[i].z});
  return out;
}

EntData* CurveListChecksAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

bool CurveListChecksPointAt(EntData* e, double t, Pt3D* p) {
  auto* c = dynamic_cast<CurveClass*>(e);
  return c && c->Evaluate(0, t, p, nullptr);
}

// Boxes that are apart by more than the tolerance: the curves cannot touch.
bool BoxesApart(EntData* a, EntData* b) {
  // A missing or unset box proves nothing, so the answer is "not apart" and the caller goes on to
  // the exact test.
  if (!a->Extents || !b->Extents || a->Extents->IsUnset() || b->Extents->IsUnset()) return false;
  const EntExtents& x = *a->Extents;
  const EntExtents& y = *b->Extents;
  constexpr double slack = 1e-6;
  return x.Max.x + slack < y.Min.x || y.Max.x + slack < x.Min.x || x.Max.y + slack < y.Min.y ||
         y.Max.y + slack < x.Min.y || x.Max.z + slack < y.Min.z || y.Max.z + slack < x.Min.z;
}

// A zero vector comes back unchanged, which avoids dividing by zero.
Pt3D Unit(const Pt3D& v) {
  const double l = v.Length();
  return l > 0 ? (1.0 / l) * v : v;
}

}  // namespace

// Drops a perpendicular from the point to the line; d may have any length. Point (3,4,0) and the
// line through the origin along (2,0,0) give the foot (3,0,0) and the distance 4. A direction
// under 0.0001 has no usable line, so linePoint alone is measured.
double PointLineDistance(const Pt3D& point, const Pt3D& linePoint, const Pt3D& d) {
  if (d.Length() < kDegenerate) return Pt3DDistance(point, linePoint);
  const Pt3D u = Unit(d);
  const Pt3D foot = linePoint + Pt3DDot(point - linePoint, u) * u;
  return Pt3DDistance(point, foot);
}

// When both directions are too short, PointLineDistance meets the second one and falls back to the
// distance between the two points.
double LineLineDistance(const Pt3D& dA, const Pt3D& pA, const Pt3D& dB, const Pt3D& pB) {
  if (dA.Length() < kDegenerate || dB.Length() < kDegenerate) {
    return dA.Length() < kDegenerate ? PointLineDistance(pA, pB, dB) : PointLineDistance(pB, pA, dA);
  }
  const Pt3D a = Unit(dA), b = Unit(dB);
  const double c = Pt3DDot(a, b);
  // This must come before the division below, because 1 - c * c goes to zero as the lines become
  // parallel.
  if (std::fabs(c) > kParallel) return PointLineDistance(pB, pA, a);
  // Closest points pA + s a and pB + t b of the two lines.
  const Pt3D w = pA - pB;
  // The connecting segment is perpendicular to both lines, which gives two equations for s and t.
  // For a along x through the origin and b along y through (2,0,5), c is 0, s is 2 and t is 0, so
  // the points (2,0,0) and (2,0,5) are 5 apart.
  const double f = 1.0 / (1.0 - c * c);
  const double s = f * (c * Pt3DDot(w, b) - Pt3DDot(w, a));
  const double t = f * (Pt3DDot(w, b) - c * Pt3DDot(w, a));
  return Pt3DDistance(pA + s * a, pB + t * b);
}

short CurvesOverlap(EntData* a, EntData* b) {
  if (!a || !b || a == b) return 0;
  if (BoxesApart(a, b)) return 0;
  const CurveEdgeForms fa(a), fb(b);
  for (const kern::Ref& edge : fa.Edges())
    for (const kern::Body* other : fb.Bodies()) {
      kern::EdgeRelationRecord r;
      // A pair the kernel cannot relate is passed over, so a failure counts as no overlap and the
      // remaining pairs are still tried.
      if (!kern::EdgeRelation(edge, *other, kOverlapTolerance, r).ok()) continue;
      if (r.contact == kern::EdgeContact::Stretch || r.contact == kern::EdgeContact::Within) return 1;
    }
  return 0;
}

void HighlightCurve(EntData* curve) {
  if (!curve) return;
  // The whole pen is saved and put back after drawing, so the doubled weight does not stay on the
  // entity.
  const Pen saved = curve->Header.Pen;
  curve->Header.Pen.SetWeight(2 * saved.GetWeight());
  curve->Draw(1);
  curve->Header.Pen = saved;
}

namespace CurveList {

// Both orders of a pair are tried because CurvesOverlap sets the edges of its first curve against
// the bodies of its second. The order also decides which curve is highlighted: (0,1) comes before
// (1,0), so curve 1 is drawn if that test succeeds. An entity listed twice does not overlap
// itself.
short FindOverlap(zolList* list, short highlight) {
  if (!list) return 0;
  for (int i = 0; i < list->Count(); ++i)
    for (int j = 0; j < list->Count(); ++j) {
      if (i == j || !IsListedCurve(CurveListChecksAt(list, i)) || !IsListedCurve(CurveListChecksAt(list, j))) continue;
      if (CurvesOverlap(CurveListChecksAt(list, i), CurveListChecksAt(list, j))) {
        if (highlight) HighlightCurve(CurveListChecksAt(list, j));
        return 1;
      }
    }
  return 0;
}

short IsCoplanar(zolList* list, short highlight) {
  if (!list) return 0;
  Pt3D planePoint;
  std::vector<Pt3D> samples;
  for (int i = 0; i < list->Count(); ++i) {
    EntData* e = CurveListChecksAt(list, i);
    if (CurveListChecksIsPolygon(e)) {
      const std::vector<Pt3D> outline = PolygonOutline(e);
      if (!outline.empty()) planePoint = outline.front();
      samples.insert(samples.end(), outline.begin(), outline.end());
      continue;
    }
    if (!IsListedCurve(e)) continue;
    Pt3D mid;
    if (CurveListChecksPointAt(e, 0.5, &mid)) planePoint = mid;
    // A curve of a kind that is not planar settles the answer at once, before later entries are
    // looked at.
    if (!CurveClass::IsPlanarKind(e)) {
      if (highlight) HighlightCurve(e);
      return 0;
    }
    // Ten samples at t = 0, 1/9, up to 1, both ends included. The second pass measures the same
    // parameters.
    for (int k = 0; k <= 9; ++k) {
      Pt3D p;
      if (CurveListChecksPointAt(e, k / 9.0, &p)) samples.push_back(p);
    }
  }
  Pt3D normal;
  if (samples.empty() || !CurvePlaneNormal(samples.data(), static_cast<int>(samples.size()), &normal)) {
    // Points off one plane give no common normal: the first curve's plane
    // (the work plane for a single segment) is then the list's, and the
    // curves off it are the offenders.
    bool found = false;
    for (int i = 0; i < list->Count() && !found; ++i) {
      auto* c = dynamic_cast<CurveClass*>(CurveListChecksAt(list, i));
      Pt3D p;
      if (c && IsListedCurve(c) && c->GetPlane(&p, &normal) != 0) found = true;
    }
    // Without any plane, as for a list holding no curves or polygons, the answer is 0 and nothing
    // is highlighted.
    if (!found) return 0;
  }
  // With a unit normal this is the distance from the plane on either side: for normal (0,0,1) and
  // a plane point at z 2, a point at z 2.0004 is on the plane and one at z 2.0006 is off it.
  const auto offPlane = [&](const Pt3D& p) { return std::fabs(Pt3DDot(p - planePoint, normal)) > kOffPlane; };
  for (int i = 0; i < list->Count(); ++i) {
    EntData* e = CurveListChecksAt(list, i);
    bool off = false;
    if (CurveListChecksIsPolygon(e)) {
      for (const Pt3D& p : PolygonOutline(e)) off = off || offPlane(p);
    } else if (IsListedCurve(e)) {
      for (int k = 0; k <= 9 && !off; ++k) {
        Pt3D p;
        // A point that cannot be evaluated does not count as off the plane.
        off = CurveListChecksPointAt(e, k / 9.0, &p) && offPlane(p);
      }
    }
    if (off) {
      if (highlight) HighlightCurve(e);
      return 0;
    }
  }
  return 1;
}

}  // namespace CurveList

short CurvesCoplanar(EntData* a, EntData* b) {
  if (!CurveClass::IsPlanarKind(a) || !CurveClass::IsPlanarKind(b)) return 0;
  Pt3D dA, mA, dB, mB;
  const bool straightA = GetStraightInfo(a, &dA, &mA) != 0;
  const bool straightB = GetStraightInfo(b, &dB, &mB) != 0;
  // The directions are not normalised before the dot product, so this test relies on
  // GetStraightInfo giving unit vectors.
  if (straightA && straightB)
    return std::fabs(Pt3DDot(dA, dB)) > kParallel || LineLineDistance(dA, mA, dB, mB) < kDegenerate ? 1 : 0;
  auto* ca = dynamic_cast<CurveClass*>(a);
  auto* cb = dynamic_cast<CurveClass*>(b);
  if (!ca || !cb) return 0;
  Pt3D nA, pA, nB, pB;
  if (!straightA && !straightB) {
    ca->GetPlane(&pA, &nA);
    cb->GetPlane(&pB, &nB);
    nA = Unit(nA);
    nB = Unit(nB);
    // Both offsets are taken along nA, so planes with opposite normals still agree: with nA
    // (0,0,1), nB (0,0,-1) and both curves at z 5, the offsets are 5 and 5.
    return std::fabs(Pt3DDot(nA, nB)) > kParallel && std::fabs(Pt3DDot(nA, pA) - Pt3DDot(nA, pB)) < kDegenerate ? 1
                                                                                                                  : 0;
  }
  // One straight: it must lie in the other's plane.
  CurveClass* planar = straightA ? cb : ca;
  const Pt3D d = straightA ? dA : dB;
  const Pt3D linePoint = straightA ? mA : mB;
  Pt3D n, planePoint;
  planar->GetPlane(&planePoint, &n);
  n = Unit(n);
  // Two conditions are needed: the line runs across the normal, and one of its points lies in the
  // plane. The first alone would accept a line parallel to the plane but above it.
  return std::fabs(Pt3DDot(d, n)) < kDegenerate &&
                 std::fabs(Pt3DDot(n, planePoint) - Pt3DDot(n, linePoint)) < kDegenerate
             ? 1
             : 0;
}

// The test is one-sided and compares neither lengths nor ends: a line b from x 2 to 4 matches a
// line a from x 0 to 10. Swapping the arguments asks a different question.
short SameCurveGeometry(EntData* a, EntData* b) {
  auto* ca = dynamic_cast<CurveClass*>(a);
  if (!ca || !b || a == b || a->Header.Kind != b->Header.Kind) return 0;
  if (a->Header.Pen.GetPattern() != b->Header.Pen.GetPattern()) return 0;
  if (BoxesApart(a, b)) return 0;
  for (double t : {0.0, 0.25, 0.5, 0.75}) {
    Pt3D p, foot;
    if (!CurveListChecksPointAt(b, t, &p)) return 0;
    ca->ClosestPoint(0, p, &foot, nullptr, nullptr);
    if (Pt3DDistance(p, foot) > kCurveListChecksOnCurve) return 0;
  }
  return 1;
}

short AnyCurveMatches(zolList* list, EntData* curve) {
  if (!list) return 0;
  for (int i = 0; i < list->Count(); ++i)
    if (SameCurveGeometry(CurveListChecksAt(list, i), curve)) return 1;
  return 0;
}

EntData* FindMatchingCurve(EntData* curve, zolList* list) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c || !list) return nullptr;
  auto free = [](EntData* e) { return IsListedCurve(e) && e->Header.Owner == 0; };
  // Entities that are not a CurveClass report id 0, the same as curves without an id.
  auto edgeIdOf = [](EntData* e) {
    auto* k = dynamic_cast<CurveClass*>(e);
    return k ? k->edgeId : 0;
  };
  if (c->edgeId == 0) {
    for (int i = 0; i < list->Count(); ++i) {
      EntData* e = CurveListChecksAt(list, i);
      if (free(e) && edgeIdOf(e) == 0 && SameCurveGeometry(e, curve)) return e;
    }
  }
  // For a curve with id 0 that found no geometric match, this pass compares 0 with 0 and takes the
  // first free entry without an id, whatever its shape.
  for (int i = 0; i < list->Count(); ++i) {
    EntData* e = CurveListChecksAt(list, i);
    if (free(e) && edgeIdOf(e) == c->edgeId) return e;
  }
  return nullptr;
}
