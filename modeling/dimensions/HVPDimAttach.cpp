// A linear dimension follows the curves, points, surfaces and solid edges
// it measures: its measured points are read again from them on every
// regeneration, and the dimension line's position follows.
#include <utility>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "dimensions/HVPDim.h"
#include "dimensions/LinearDimGeometry.h"

namespace {

constexpr double kMovedTolerance = 0.001;

bool HVPDimAttachCentreOf(EntData* curve, Pt3D* out) {
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) {
    *out = circle->GetCircleData().Center;
    return true;
  }
  if (auto* ellipse = dynamic_cast<EllipseClass*>(curve)) {
    ellipse->GetCenter(out);
    return true;
  }
  return false;
}

bool CurveAt(EntData* curve, double t, Pt3D* out) {
  Pt3D tangent;
  return CurveClass::Evaluate(curve, t, 2, out, &tangent);
}

// The point of the curve an attachment code names: a defining point by its
// index, else the start, middle or end, or the centre of a circle or an
// ellipse. Entities that are no curves and no points give only their
// defining points.
bool AttachedPoint(EntData* curve, std::int32_t code, Pt3D* out) {
  if (!curve) return false;
  if (code >= 0 && curve->Pts && code < curve->NumDefPts) {
    *out = curve->Pts[code];
    return true;
  }
  const int geometry = GeometryClass(curve);
  if (geometry != 1 && geometry != EntKind::kPoint) return false;
  switch (code) {
    case kKeyPointStart:
    case kKeyPointElsewhere: return CurveAt(curve, 0.0, out);
    case kKeyPointEnd: return CurveAt(curve, 1.0, out);
    case kKeyPointMiddle: return CurveAt(curve, 0.5, out);
    case kKeyPointCentre: return HVPDimAttachCentreOf(curve, out);
    default: return false;
  }
}

// The curve a measured entity stands for: a solid's edge with the id, the
// entity itself when it is a curve, a point or a surface.
EntData* MeasuredCurve(EntData* entity, std::int32_t edgeId) {
  if (!entity) return nullptr;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kSolid) return FindSolidEdge(entity, edgeId);
  if (GeometryClass(entity) == 1 || kind == EntKind::kPoint || kind == EntKind::kSurface) return entity;
  return nullptr;
}

bool ClosestOn(EntData* curve, const Pt3D& to, Pt3D* out) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c) return false;
  constexpr double kUnset = 1e300;
  double t = 0;
  Pt3D foot{kUnset, kUnset, kUnset};
  if (!c->ClosestPoint(0, to, &foot, nullptr, &t) && foot.x == kUnset) return false;
  *out = foot;
  return true;
}

// Curve to curve: the ends or centres the codes name, else the nearest
// points of the two curves. Points stay as they are where a step finds
// nothing. True when both points were found.
bool ClosestCurvePoints(const DimenClass& d, EntData* first, EntData* second, Pt3D* q0, Pt3D* q1) {
  EntData* c1 = MeasuredCurve(first, d.EdgeId1);
  EntData* c2 = MeasuredCurve(second, d.EdgeId2);
  if (!c1 || !c2) return false;
  const std::int32_t k1 = d.AttachCode1, k2 = d.AttachCode2;
  Pt3D a = *q0, b = *q1;
  bool ok = false;
  if (k1 == kKeyPointCentre) {
    ok = HVPDimAttachCentreOf(c1, &a) && (k2 == kKeyPointCentre ? HVPDimAttachCentreOf(c2, &b) : ClosestOn(c2, a, &b));
  } else if (k2 == kKeyPointCentre) {
    ok = HVPDimAttachCentreOf(c2, &b) && ClosestOn(c1, b, &a);
  } else if (k1 == kKeyPointStart) {
    ok = CurveAt(c1, 0.0, &a) && ClosestOn(c2, a, &b);
  } else if (k2 == kKeyPointStart) {
    ok = CurveAt(c2, 0.0, &b) && ClosestOn(c1, b, &a);
  } else if (k1 == kKeyPointEnd) {
    ok = CurveAt(c1, 1.0, &a) && ClosestOn(c2, a, &b);
  } else if (k2 == kKeyPointEnd) {
    ok = CurveAt(c2, 1.0, &b) && ClosestOn(c1, b, &a);
  } else {
    double distance = 0;
    CurveCurveClosestPoints(c1, c2, &a, &b, &distance);
    ok = distance >= 0;
  }
  if (!ok) return false;
  *q0 = a;
  *q1 = b;
  return true;
}

}  // namespace

bool HVPDim::LinkedPoint(const DimenClass& d, EntData* curve, bool first, Pt3D* out) {
  if (!out) return false;
  EntData* measured = MeasuredCurve(curve, first ? d.EdgeId1 : d.EdgeId2);
  return AttachedPoint(measured, first ? d.AttachCode1 : d.AttachCode2, out);
}

void HVPDim::Reassociate(DimenClass& d) {
  if (!d.Links) return;
  EntData *first = nullptr, *second = nullptr;
  if (!LINK_GetPLink(d.Links, LINK_DIM_TEXT, 1, &first) || !first) return;
  LINK_GetPLink(d.Links, LINK_DIM_TEXT, 2, &second);
  if (!d.Pts || d.NumDefPts < 2) return;
  const Pt3D o0 = d.Pts[0], o1 = d.Pts[1];
  // A measured entity that gives no point leaves its stored point alone.
  Pt3D q0 = o0, q1 = o1;
  bool has0 = LinkedPoint(d, first, true, &q0);
  bool has1 = LinkedPoint(d, second ? second : first, false, &q1);
  if (d.Header.SubType == kSubtypeCurves && ClosestCurvePoints(d, first, second, &q0, &q1)) has0 = has1 = true;
  if (d.Style.DimFlags & kSwapMeasuredPoints) {
    std::swap(q0, q1);
    std::swap(has0, has1);
  }
  if (!has0) q0 = o0;
  if (!has1) q1 = o1;
  q1 = lineardim::ProjectToPlane(q1, d.Style.ZAxis, q0);
  d.Pts[0] = q0;
  d.Pts[1] = q1;
  if (d.NumDefPts != 3) return;
  if (Pt3DDistance(q0, o0) <= kMovedTolerance && Pt3DDistance(q1, o1) <= kMovedTolerance) return;
  double t = 0;
  const Pt3D f = lineardim::Foot(d.Pts[2], o0, o1 - o0, &t);
  d.Pts[2] = q0 + t * (q1 - q0) + (d.Pts[2] - f);
}
