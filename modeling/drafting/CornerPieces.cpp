/*
 * Evaluates points on a curve, cuts a curve at one point into pieces that join the current entity
 * list, and finds where a curve crosses a plane. Cutting does not mark the source curve deleted;
 * RemoveReplacedCurve does that as a separate step, so a caller decides when the original goes.
 * The plane cut works on samples taken through CornerPointAt.
 */
#include "drafting/CornerPieces.h"

#include <cmath>

#include "base/zolList.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/UndoRecorder.h"
#include "drafting/CornerConstruction.h"

Pt3D CornerPointAt(CurveClass* curve, double t) {
  Pt3D p, tangent;
  if (curve) curve->Evaluate(1, t, &p, &tangent);
  return p;
}

CornerFootPoint CornerFoot(CurveClass* curve, Pt3D p, bool unbounded) {
  CornerFootPoint foot{p, 0};
  if (!curve) return foot;
  Pt3D tangent;
  foot.t = unbounded ? -10 : 0;
  curve->ClosestPoint(unbounded ? 1 : 0, p, &foot.point, &tangent, &foot.t);
  return foot;
}

double SnapCornerParam(double t) {
  constexpr double kEndSnap = 1e-8;
  if (std::fabs(t) <= kEndSnap) return 0;
  if (std::fabs(t - 1) <= kEndSnap) return 1;
  return t;
}

std::vector<EntData*> SplitIntoListedPieces(CurveClass* curve, Pt3D at) {
  std::vector<EntData*> listed;
  if (!curve) return listed;
  zolList pieces;
  curve->SplitAtPoints(&at, 1, &pieces);
  for (int i = 0; i < pieces.Count(); ++i) {
    auto* piece = static_cast<EntData*>(pieces.Get(i));
    if (!piece) continue;
    // At most two pieces are kept. A further piece, or one the list does not accept, still belongs
    // to this function and is deleted; a listed one must not be.
    if (listed.size() == 2 || !gEntList || !gEntList->Append(piece)) {
      delete piece;
      continue;
    }
    CopyEntityData(curve, piece);
    JoinCurveContext(curve, piece);
    piece->Regenerate();
    listed.push_back(piece);
  }
  return listed;
}

void JoinCurveContext(const EntData* curve, EntData* piece) {
  if (curve && piece && !curve->Links) AttachToActiveView(piece);
}

void RemoveReplacedCurve(EntData* curve) {
  if (!curve) return;
  // The undo action is recorded before the deleted value changes.
  curve->UndoAction(5, UndoFlag::kDelete);
  curve->Header.SetDeleted(kReplacedCurve);
}

// The sign changes of the distance to the plane along the curve, each
// settled by bisection; a sample lying in the plane counts once.
int CurvePlaneCut(CurveClass* curve, Pt3D planePoint, Pt3D planeNormal, Pt3D* out, int room) {
  if (!curve || !out || room <= 0) return 0;
  constexpr int kSamples = 128;
  constexpr double kOnPlane = 1e-10;
  // Signed distance for a unit normal; with another length, kOnPlane scales along with it.
  auto side = [&](double t) { return Pt3DDot(CornerPointAt(curve, t) - planePoint, planeNormal); };
  int count = 0;
  double t0 = 0, s0 = side(0);
  if (std::fabs(s0) <= kOnPlane) out[count++] = CornerPointAt(curve, 0);
  for (int i = 1; i <= kSamples && count < room; ++i) {
    const double t1 = static_cast<double>(i) / kSamples, s1 = side(t1);
    if (std::fabs(s1) <= kOnPlane) {
      out[count++] = CornerPointAt(curve, t1);
    } else if (std::fabs(s0) > kOnPlane && (s0 < 0) != (s1 < 0)) {
      // The root stays between a and b, because a moves only to points on its own side. A sample
      // on the plane was already reported, so the s0 test keeps the next interval from reporting
      // it again.
      double a = t0, b = t1, sa = s0;
      for (int step = 0; step < 60; ++step) {
        const double m = 0.5 * (a + b), sm = side(m);
        if ((sm < 0) == (sa < 0)) {
          a = m;
          sa = sm;
        } else {
          b = m;
        }
      }
      out[count++] = CornerPointAt(curve, 0.5 * (a + b));
    }
    t0 = t1;
    s0 = s1;
  }
  return count;
}
