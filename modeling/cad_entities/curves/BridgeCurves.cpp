// Bridges between curve ends.
#include "cad_entities/curves/BridgeCurves.h"

#include <cmath>
#include <memory>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/NurbData.h"
#include "kernel/BridgeFit.h"

namespace {

constexpr double kSame = 1e-6;

kern::Pt ToKern(const Pt3D& p) { return {p.x, p.y, p.z}; }

// The tolerance applies to each coordinate by itself, so two points 1e-6 apart in x, y and z at
// once still count as the same.
bool BridgeCurvesSamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame && std::fabs(a.z - b.z) <= kSame;
}

// Curves that answer for themselves: lines bend nowhere, arcs about their
// centre; others by differences of points near the end.
bool OwnCurvature(CurveClass* curve, short end, const Pt3D& point, Pt3D* out) {
  if (CurveClass::IsStraight(curve)) {
    *out = Pt3D{0, 0, 0};
    return true;
  }
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) {
    Pt3D centre;
    // The curvature vector points at the centre and has length 1/r. At radius 4 the vector to the
    // centre has length 4, and divided by 16 it gives 0.25.
    const Pt3D in = *circle->GetCenter(&centre) - point;
    const double r2 = Pt3DDot(in, in);
    if (!(r2 > 0)) return false;
    *out = (1 / r2) * in;
    return true;
  }
  // One-sided differences of second order, stepping into the curve.
  constexpr double h = 1e-3;
  // The samples must stay within the parameter range: end 1 uses 1, 0.999, 0.998 and 0.997, end 0
  // uses 0, 0.001, 0.002 and 0.003.
  const double step = end == 1 ? -h : h;
  Pt3D q[4];
  for (int i = 0; i < 4; ++i)
    if (curve->Evaluate(0, end + i * step, &q[i], nullptr) != 1) return false;
  const Pt3D d1 = (1 / (2 * step)) * (-3.0 * q[0] + 4.0 * q[1] - q[2]);
  // The square of the step is the same in both directions, so h * h needs no sign, unlike the
  // first derivative above.
  const Pt3D d2 = (1 / (h * h)) * (2.0 * q[0] - 5.0 * q[1] + 4.0 * q[2] - q[3]);
  // Removing the part of d2 along d1 and dividing by the squared speed leaves a curvature that
  // doesn't depend on the parametrization. A zero or NaN speed has no tangent and fails.
  const double speed2 = Pt3DDot(d1, d1);
  if (!(speed2 > 0)) return false;
  *out = (1 / speed2) * (d2 - (Pt3DDot(d2, d1) / speed2) * d1);
  return true;
}

}  // namespace

short BridgeEndNear(EntData* curve, const Pt3D& point) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c) return -1;
  Pt3D foot, tangent;
  double t = 0;
  c->ClosestPoint(0, point, &foot, &tangent, &t);
  if (!std::isfinite(t)) return -1;
  // A foot at exactly 0.5 counts as the start.
  return t > 0.5 ? 1 : 0;
}

bool BridgeEndValues(EntData* curve, short end, Pt3D* point, Pt3D* outward, Pt3D* curvature) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c || (end != 0 && end != 1)) return false;
  Pt3D p, d, k;
  // The kernel hook is tried first; the curve's own evaluation is the fallback. There the
  // curvature is worked out even when the caller didn't ask for it, so a curve without a usable
  // curvature fails as a whole.
  const auto evaluate = CurveKernelHooksTable().evaluate;
  if (!evaluate || !evaluate(curve, end, &p, &d, &k)) {
    if (c->Evaluate(0, end, &p, &d) != 1) return false;
    if (!OwnCurvature(c, end, p, &k)) return false;
  }
  if (point) *point = p;
  // At its start a curve runs inwards: the bridge leaves against it.
  if (outward) *outward = end == 1 ? d : -1.0 * d;
  // Unlike the derivative, the curvature vector isn't reversed at the start: it is the same
  // whichever way the curve is run.
  if (curvature) *curvature = k;
  return true;
}

BSplClass* MakeBridgeCurve(EntData* a, short endA, EntData* b, short endB) {
  Pt3D pa, da, pb, db;
  if (!BridgeEndValues(a, endA, &pa, &da, nullptr) || !BridgeEndValues(b, endB, &pb, &db, nullptr)) return nullptr;
  if (BridgeCurvesSamePoint(pa, pb) || !(da.Length() > 0) || !(db.Length() > 0)) return nullptr;
  const Pt3D points[4] = {pa, pa + da, pb + db, pb};
  // The unique_ptr deletes the bridge when it can't be regenerated; on success release passes it
  // to the caller.
  std::unique_ptr<BSplClass> bridge(BSplClass::ConstructFromPoints(points, 4, BSplSubType::kControlPoints));
  if (!bridge || !bridge->Regenerate()) return nullptr;
  return bridge.release();
}

short DeformBridgeCurve(EntData* a, short endA, EntData* b, short endB, const BSplClass* bridge, EntData** out) {
  // Cleared before any check, so each failing return leaves null in *out.
  if (out) *out = nullptr;
  if (!bridge || !out) return 0;
  kern::BridgeEnd start, end;
  Pt3D pa, da, ka, pb, db, kb;
  if (!BridgeEndValues(a, endA, &pa, &da, &ka) || !BridgeEndValues(b, endB, &pb, &db, &kb)) return 0;
  const double chord = Pt3DDistance(pa, pb);
  if (!(chord > kSame) || !(da.Length() > 0) || !(db.Length() > 0)) return 0;
  // Both ends are left and reached at the speed of the chord: the shape then
  // does not depend on how fast the joined curves run through their own
  // parameters.
  start.point = ToKern(pa);
  // With a chord of 10 and a derivative of length 2.5 the factor is 4, which gives a speed of 10.
  start.derivative = ToKern((chord / da.Length()) * da);
  start.curvature = ToKern(ka);
  end.point = ToKern(pb);
  // The outward derivative at b points into the bridge, but the bridge arrives there running the
  // other way, hence the minus sign.
  end.derivative = ToKern((-chord / db.Length()) * db);
  end.curvature = ToKern(kb);
  kern::NurbsCurve form;
  // A bridge of degree 3 is refitted at degree 5.
  if (!kern::FitBridgeNurbs(start, end, bridge->degree + 2, form).ok()) return 0;
  NurbData record;
  record.degree = static_cast<std::int16_t>(form.degree);
  for (const kern::Pt& p : form.poles) record.controlPoints.push_back({p.x, p.y, p.z});
  record.weights = form.weights;
  record.knots = form.knots;
  record.paramStart = 0;
  record.paramEnd = 1;
  std::unique_ptr<ACurveClass> made(ACurveClass::ConstructFromData(record));
  if (!made || !made->Regenerate()) return 0;
  *out = made.release();
  return 1;
}
