/*
 * Closes gaps by moving the end of one curve onto the end of another. JoinNearbyCurveEnds collects
 * candidate pairs, asks FindJoinableEnds which ends to bring together, and has JoinEndPair move
 * the second curve of the pair while the first stays put. MoveCurveEnd does the move through the
 * mover for the curve's kind, which records undo before it touches a point, and then regenerates
 * and redraws the curve.
 */
#include "cad_entities/curves/CurveEndJoins.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/SystemLanguage.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"

namespace {

// The curve evaluations here need only the points.
Pt3D curveEndJoinsUnusedTangent;

bool EndPoint(EntData* curve, double t, short mode, Pt3D* out) {
  return CurveClass::Evaluate(curve, t, mode, out, &curveEndJoinsUnusedTangent);
}

bool InRange(const EntData* curve, int i) { return curve->Pts && i >= 0 && i < curve->NumDefPts; }

}  // namespace

std::int16_t MoveLineEnd(EntData* curve, Pt3D p, std::int16_t end) {
  if (!curve || !curve->Pts || curve->NumDefPts < 2) return 0;
  curve->UndoAction(1, 0);
  curve->Pts[end == curvejoin::kStart ? 0 : curve->NumDefPts - 1] = p;
  return 1;
}

std::int16_t MoveConicEnd(EntData* curve, Pt3D p, std::int16_t end) {
  if (!curve || !curve->Pts || curve->NumDefPts < 2) return 0;
  curve->UndoAction(1, 0);
  // A conic keeps its start and end in points 0 and 1, so the end is not the last point as it is
  // on a line.
  curve->Pts[end == curvejoin::kStart ? 0 : 1] = p;
  return 1;
}

std::int16_t MoveCircleEnd(EntData* curve, Pt3D p, std::int16_t end) {
  auto* circle = dynamic_cast<CircleClass*>(curve);
  if (!circle) return 0;
  circle->UndoAction(6, 0);
  if (end == curvejoin::kStart)
    circle->SetStartPoint(&p);
  else
    circle->SetEndPoint(&p);
  return 1;
}

std::int16_t MoveBSplineEnd(EntData* curve, Pt3D p, std::int16_t end) {
  if (!curve || !curve->Pts || curve->NumDefPts < 2) return 0;
  const int n = curve->NumDefPts;
  Pt3D* pts = curve->Pts;
  curve->UndoAction(1, 0);
  // The point that goes with the moved end keeps its offset from it.
  const auto moveWithHandle = [&](int point, int handle) {
    if (!InRange(curve, point) || !InRange(curve, handle)) return;
    // The offset has to be taken before the point is overwritten. With the point at x = 0, its
    // handle at x = 1 and p at x = 2, the handle goes to x = 3, and the slope is unchanged.
    const Pt3D d = pts[handle] - pts[point];
    pts[point] = p;
    pts[handle] = p + d;
  };
  switch (curve->Header.SubType) {
    case BSplSubType::kControlPoints:
      pts[end == curvejoin::kStart ? 0 : n - 1] = p;
      break;
    case BSplSubType::kThroughWithSlopes:
      // The first half of the points lies on the curve and the second half holds their handles in
      // the same order. With n = 8 the start moves points 0 and 4, the end points 3 and 7.
      if (end == curvejoin::kStart)
        moveWithHandle(0, n / 2);
      else
        moveWithHandle(n / 2 - 1, n - 1);
      break;
    case BSplSubType::kThrough:
      // Here the two handles come last, start before end. With n = 6 the curve points are 0 to 3,
      // so the start moves points 0 and 4 and the end points 3 and 5.
      if (n >= 4) {
        if (end == curvejoin::kStart)
          moveWithHandle(0, n - 2);
        else
          moveWithHandle(n - 3, n - 1);
      }
      break;
    default:
      break;
  }
  return 1;
}

std::int16_t MoveCurveEnd(EntData* curve, Pt3D p, std::int16_t end, std::int16_t beep) {
  if (!curve || (end != curvejoin::kStart && end != curvejoin::kEnd)) return 0;
  Pt3D current;
  if (!EndPoint(curve, end == curvejoin::kStart ? 0.0 : 1.0, 1, &current)) return 0;
  // Returning before any mover runs means that an end already in place adds no undo record and no
  // redraw.
  if ((p - current).Length() <= curvejoin::kEndsMeet) return 0;
  curve->Draw(0);
  std::int16_t moved = 0;
  switch (curve->Header.Kind) {
    case EntKind::kLine:
    case EntKind::kSpline:
      moved = MoveLineEnd(curve, p, end);
      break;
    case EntKind::kCircle:
      moved = MoveCircleEnd(curve, p, end);
      break;
    case EntKind::kConic:
      moved = MoveConicEnd(curve, p, end);
      break;
    case EntKind::kBSpline:
      moved = MoveBSplineEnd(curve, p, end);
      break;
    default:
      break;
  }
  curve->Regenerate();
  if (moved) {
    if (gSelect) gSelect->Select(curve, 0, 1, 0);
    if (beep) Beep(0);
  }
  curve->Draw(1);
  return moved;
}

std::int16_t FindEndPairWithin(const Pt3D& a0, const Pt3D& a1, const Pt3D& b0, const Pt3D& b1, double tolerance) {
  // The order of this array is the order of the end-pair codes, as the code is the index plus one.
  // The first fitting distance wins, not the smallest: with 0.05 between the starts, 0.01 between
  // the ends and a tolerance of 0.1, the result is 1.
  const double d[4] = {(a0 - b0).Length(), (a0 - b1).Length(), (a1 - b0).Length(), (a1 - b1).Length()};
  for (std::int16_t i = 0; i < 4; ++i)
    if (d[i] > curvejoin::kEndsMeet && d[i] < tolerance) return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::int16_t FindJoinableEnds(EntData* a, EntData* b, double tolerance) {
  if (!a || !b || a == b || a->HasCurveBlock() != 1 || b->HasCurveBlock() != 1) return 0;
  Pt3D a0, a1, b0, b1;
  if (!EndPoint(a, 0, 1, &a0) || !EndPoint(a, 1, 1, &a1) || !EndPoint(b, 0, 1, &b0) || !EndPoint(b, 1, 1, &b1))
    return 0;
  if ((a1 - a0).Length() <= curvejoin::kEndsMeet || (b1 - b0).Length() <= curvejoin::kEndsMeet) return 0;
  return FindEndPairWithin(a0, a1, b0, b1, tolerance);
}

std::int16_t JoinEndPair(EntData* a, EntData* b, std::int16_t code, std::int16_t beep) {
  if (!a || !b || code < curvejoin::kStartStart || code > curvejoin::kEndEnd || !a->HasPoints() || !b->HasPoints()) return 0;
  Pt3D target;
  if (!EndPoint(a, code <= curvejoin::kStartEnd ? 0.0 : 1.0, 2, &target)) return 0;
  // Codes 1 and 3 move b's start, 2 and 4 its end. Code 3, for example, takes a's end as the
  // target and moves b's start there.
  const std::int16_t end = (code == curvejoin::kStartStart || code == curvejoin::kEndStart) ? curvejoin::kStart : curvejoin::kEnd;
  return MoveCurveEnd(b, target, end, beep);
}

int JoinNearbyCurveEnds(const std::vector<EntData*>& curves, double tolerance) {
  if (curves.size() < 2 || !(tolerance > 0)) return 0;
  struct End {
    double x;
    std::size_t curve;
    Pt3D p;
  };
  std::vector<End> ends;
  ends.reserve(curves.size() * 2);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    EntData* c = curves[i];
    Pt3D p0, p1;
    if (!c || c->HasCurveBlock() != 1 || !EndPoint(c, 0, 1, &p0) || !EndPoint(c, 1, 1, &p1)) continue;
    ends.push_back({p0.x, i, p0});
    ends.push_back({p1.x, i, p1});
  }
  std::sort(ends.begin(), ends.end(), [](const End& l, const End& r) { return l.x < r.x; });
  // A join moves an end by less than the tolerance, so a wider search also
  // finds the pairs an earlier join brought within reach.
  const double reach = 3 * tolerance;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t k = 0; k < ends.size(); ++k)
    for (std::size_t m = k + 1; m < ends.size() && ends[m].x - ends[k].x < reach; ++m)
      if (ends[m].curve != ends[k].curve && (ends[m].p - ends[k].p).Length() < reach) {
        // Both orders are kept because a join moves its second curve alone: if that curve is of a
        // kind that cannot be moved, the reverse pair can still move the other.
        pairs.emplace_back(ends[k].curve, ends[m].curve);
        pairs.emplace_back(ends[m].curve, ends[k].curve);
      }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  int changed = 0;
  for (const auto& [i, j] : pairs) {
    // The ends are evaluated afresh for each pair, since an earlier join may have moved them,
    // closed this gap or opened another. The count rises once per join, so a curve moved at both
    // ends adds two.
    const std::int16_t code = FindJoinableEnds(curves[i], curves[j], tolerance);
    if (code && JoinEndPair(curves[i], curves[j], code, changed == 0 ? 1 : 0)) ++changed;
  }
  return changed;
}
