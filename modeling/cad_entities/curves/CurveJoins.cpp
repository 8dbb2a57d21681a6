/*
 * Works on curve entities through their evaluated points, unit tangents and control points.
 * Direction matching and joining read end tangents through the same helper and pass over curves
 * whose derivative vanishes there. Fairing copies the control points out, then loops: smooth the
 * copy, write it into the curve, regenerate, and test the polygon against the regenerated curve.
 * The distances already moved are kept across those passes, so the limit holds for the whole call
 * and not for a single pass.
 */
#include "cad_entities/curves/CurveJoins.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/LineClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kMaxFairingPasses = 11;
constexpr double kThird = 0.3333333333;
constexpr double kFourThirds = 1.3333333333;

// A zero derivative has no direction and counts as failure; point may have been written by then,
// tangent has not.
bool UnitTangent(CurveClass* c, double t, Pt3D* point, Pt3D* tangent) {
  Pt3D d;
  if (!c->Evaluate(0, t, point, &d) || d.Length() <= 0) return false;
  *tangent = d.Normalized();
  return true;
}

// The control points a fairing works on: a control-point B-spline's
// defining points, a control-point kernel curve's record.
bool ControlPointsOf(EntData* curve, std::vector<Pt3D>* out) {
  // A B-spline without a point array gives an empty list and still answers true, which
  // FairControlPoints turns into 0; a curve of another kind answers false, which it turns into 1
  // with nothing changed.
  if (curve->Header.Kind == EntKind::kBSpline && curve->Header.SubType == BSplSubType::kControlPoints) {
    out->assign(curve->Pts, curve->Pts + (curve->Pts ? curve->GetNumDefPoints() : 0));
    return true;
  }
  auto* kernelCurve = dynamic_cast<ACurveClass*>(curve);
  if (kernelCurve && curve->Header.SubType == ACurveSubType::kControlPoints && kernelCurve->nurbData) {
    *out = kernelCurve->nurbData->controlPoints;
    return true;
  }
  return false;
}

// A kernel curve holds its control points in nurbData too, so both places are set before
// Regenerate runs.
void WriteBack(EntData* curve, const std::vector<Pt3D>& points) {
  curve->AssignPoints(points.data(), static_cast<int>(points.size()));
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve); kernelCurve && kernelCurve->nurbData)
    kernelCurve->nurbData->controlPoints = points;
  curve->Regenerate();
}

// A leg of the control polygon crossing the curve away from the leg's ends.
bool ControlPolygonCrossesCurve(EntData* curve, const std::vector<Pt3D>& points) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    std::unique_ptr<LineClass> leg(LineClass::ConstructFromTwoPoints(points[i], points[i + 1]));
    if (!leg) continue;
    Pt3D hits[kCurveIntersectionRoom];
    // Extend is 0, so a leg that would meet the curve only when lengthened gives no hit. Hits
    // within 0.001 of a leg's end are passed over, because the polygon of a clamped curve touches
    // it at the first and last control points anyway.
    const int n = IntersectCurves(leg.get(), curve, 0, hits, kCurveIntersectionRoom);
    for (int k = 0; k < n; ++k)
      if (Pt3DDistance(hits[k], points[i]) > 0.001 && Pt3DDistance(hits[k], points[i + 1]) > 0.001) return true;
  }
  return false;
}

}  // namespace

short MatchCurveDirection(EntData* a, EntData* b, short keep) {
  auto* ca = dynamic_cast<CurveClass*>(a);
  auto* cb = dynamic_cast<CurveClass*>(b);
  if (!ca || !cb || a->HasCurveBlock() != 1 || b->HasCurveBlock() != 1) return 0;
  Pt3D start, tangent;
  if (!UnitTangent(ca, 0, &start, &tangent)) return 0;
  Pt3D cuts[kCurveSectionRoom];
  short count = kCurveSectionRoom;
  // The plane square to a's tangent may cut b several times; count goes in as the room and comes
  // back as the number of cuts, and the cut nearest a's start decides.
  if (!CurvePointQuery(b, &start, &tangent, cuts, &count) || count < 1) return 0;
  Pt3D nearest;
  Pt3DNearestInArray(start, cuts, count, &nearest);
  double t = 0;
  cb->ClosestPoint(0, nearest, nullptr, nullptr, &t);
  // b runs along a when its part near a's start is its own start.
  if (t < 0.5) return 0;
  if (!keep) b->ReverseDirection();
  return 1;
}

short JoinTangentCurves(zolList* in, zolList* out) {
  if (!in || !out) return 1;
  for (int i = 0; i < in->Count(); ++i) out->Add(in->Get(i));
  // Only the curves made here are deleted once joined again; the caller's
  // curves stay the caller's.
  std::set<EntData*> made;
  bool joined = true;
  // Each join shortens out by one entry, so the loop ends. The scan starts again at the front,
  // because the joined curve may now continue into its new neighbour.
  while (joined) {
    joined = false;
    for (int i = 0; i + 1 < out->Count(); ++i) {
      auto* a = static_cast<EntData*>(out->Get(i));
      auto* b = static_cast<EntData*>(out->Get(i + 1));
      auto* ca = dynamic_cast<CurveClass*>(a);
      auto* cb = dynamic_cast<CurveClass*>(b);
      if (!ca || !cb || a->HasCurveBlock() != 1 || b->HasCurveBlock() != 1) continue;
      Pt3D endA, tanA, startB, tanB;
      if (!UnitTangent(ca, 1, &endA, &tanA) || !UnitTangent(cb, 0, &startB, &tanB)) continue;
      // 0.999 is a cosine, an angle of about 2.6 degrees. The test is one-way: a's end against b's
      // start, with neither curve reversed to make a pair fit.
      if (Pt3DDistance(endA, startB) > 0.0001 || Pt3DDot(tanA, tanB) <= 0.999) continue;
      EntData* both = nullptr;
      if (!JoinTwoCurves(a, b, 0.001, &both, 0) || !both) continue;
      out->Set(i, both);
      out->RemoveAt(i + 1);
      for (EntData* gone : {a, b})
        if (made.erase(gone)) delete gone;
      made.insert(both);
      joined = true;
      break;
    }
  }
  return 1;
}

// With limit 1, 0.7 already used and a target 0.5 away, 0.3 is left: the point goes 0.3 / 0.5 =
// 0.6 of the way and its total becomes 1, after which it stays put.
void MovePointLimited(Pt3D* p, const Pt3D& target, int i, double* moved, double limit) {
  if (moved[i] >= limit) return;
  const double d = Pt3DDistance(*p, target);
  if (d + moved[i] < limit) {
    *p = target;
    moved[i] += d;
    return;
  }
  const double allowance = limit - moved[i];
  if (allowance > 0 && d > 0) *p = *p + (allowance / d) * (target - *p);
  moved[i] = limit;
}

void FairingPass(Pt3D* p, int n, double* moved, double limit) {
  if (!p || !moved || n < 3) return;
  auto mid = [](const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); };
  // Multiplied out, this target is the average of p[0], p[1] and p[2].
  MovePointLimited(&p[1], mid(p[0] + kThird * (p[1] - p[0]), p[2] + kThird * (p[1] - p[2])), 1, moved, limit);
  // Each side is carried a third of a leg past the near neighbour and the two results are
  // averaged: with neighbours at 0, 1, 3 and 4 on a line that is 4/3 and 8/3, so the target is 2.
  // Points moved earlier in the pass already count here.
  for (int i = 2; i <= n - 3; ++i)
    MovePointLimited(&p[i],
                     mid(p[i - 2] + kFourThirds * (p[i - 1] - p[i - 2]), p[i + 2] + kFourThirds * (p[i + 1] - p[i + 2])),
                     i, moved, limit);
  // With three points p[1] is also p[n - 2] and has had its move.
  if (n - 2 > 1)
    MovePointLimited(&p[n - 2],
                     mid(p[n - 1] + kThird * (p[n - 2] - p[n - 1]), p[n - 3] + kThird * (p[n - 2] - p[n - 3])), n - 2,
                     moved, limit);
}

short FairControlPoints(EntData* curve, double limit) {
  if (!curve) return 0;
  std::vector<Pt3D> points;
  if (!ControlPointsOf(curve, &points)) return 1;
  if (points.empty()) return 0;
  // Without an allowance no point may move: the curve stays as it is.
  if (!(limit > 0)) return 1;
  // One moved distance per control point, however many the curve has.
  std::vector<double> moved(points.size(), 0.0);
  const int n = static_cast<int>(points.size());
  for (int pass = 0; pass < kMaxFairingPasses; ++pass) {
    FairingPass(points.data(), n, moved.data(), limit);
    WriteBack(curve, points);
    if (!ControlPolygonCrossesCurve(curve, points)) break;
  }
  return 1;
}
