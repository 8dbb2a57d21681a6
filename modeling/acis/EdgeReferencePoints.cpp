#include "acis/EdgeReferencePoints.h"

#include <cmath>

#include "acis/KernelPoints.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/CurveEval.h"
#include "kernel/EdgeConics.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

constexpr int kCircleOrEllipse = 2;
// Relative spread of the curvature radius allowed for a circle.
constexpr double kCircleSpread = 1e-7;
// A ratio this close to 1 makes an ellipse a circle.
constexpr double kCircleRatio = 0.00001;
// Ends this close make an edge a full circle.
constexpr double kClosedEnds = 0.0001;
constexpr double kFullCircleDegrees = 360.0;

Pt3D Carried(const Xform3D* transform, const Pt3D& p) {
  if (!transform) return p;
  Pt3D out;
  Xform3D::TransformPoint(&out, p, *transform);
  return out;
}

double Distance(const Pt3D& a, const Pt3D& b) { return (a - b).Length(); }

// The centre of curvature at t and the radius there; false where the curve
// is straight.
bool CurvatureCentre(const kern::Ref& edge, double t, Pt3D* centre, double* radius) {
  kern::Pt point, derivative, curvature;
  if (!kern::EdgeDerivatives(edge, t, point, derivative, curvature).ok()) return false;
  const Pt3D k = ToPt3D(curvature);
  const double bend = k.Length();
  if (!(bend > 0) || !std::isfinite(bend)) return false;
  *radius = 1.0 / bend;
  *centre = ToPt3D(point) + (1.0 / (bend * bend)) * k;
  return true;
}

// A circle has one centre and one radius wherever it is sampled; an ellipse
// does not.
bool CircleCentre(const kern::Ref& edge, Pt3D* centre) {
  if (kern::EdgeCurveKind(edge) != kCircleOrEllipse) return false;
  Pt3D c0, c1, c2;
  double r0 = 0, r1 = 0, r2 = 0;
  if (!CurvatureCentre(edge, 0.0, &c0, &r0) || !CurvatureCentre(edge, 0.37, &c1, &r1) ||
      !CurvatureCentre(edge, 0.81, &c2, &r2))
    return false;
  const double spread = kCircleSpread * r0 + 1e-9;
  if (std::fabs(r1 - r0) > spread || std::fabs(r2 - r0) > spread) return false;
  if (Distance(c0, c1) > spread || Distance(c0, c2) > spread) return false;
  *centre = c0;
  return true;
}

kern::Ref EdgeOfEntity(EntData* entity, int edgeId) {
  kern::Body* body = GetAcisEntity(entity);
  return body ? FindEdgeById(body, edgeId, false) : kern::Ref{};
}

}  // namespace

short EdgeCircleCentre(EntData* entity, int edgeId, Pt3D* centre) {
  const kern::Ref edge = EdgeOfEntity(entity, edgeId);
  Pt3D c;
  if (edge.IsNull() || !CircleCentre(edge, &c)) return 0;
  if (centre) *centre = c;
  return 1;
}

short EdgePointAtFraction(EntData* entity, int edgeId, double t, Pt3D* point) {
  const kern::Ref edge = EdgeOfEntity(entity, edgeId);
  if (edge.IsNull()) return 0;
  kern::Pt p;
  const bool found = std::isfinite(t) && kern::EdgePointAt(edge, t, p).ok() && std::isfinite(p.x) &&
                     std::isfinite(p.y) && std::isfinite(p.z);
  if (point) *point = found ? ToPt3D(p) : Pt3D{};
  return found ? 1 : 0;
}

short GetEllipseEdgeParameters(const kern::Ref& edge, const Xform3D* transform, Pt3D* centre, double* radius,
                               double* sweptAngle, Pt3D* normal) {
  kern::EllipseForm form;
  double first = 0, last = 0;
  kern::Pt start, end;
  if (edge.IsNull() || kern::EdgeCurveKind(edge) != kCircleOrEllipse || !kern::EdgeEllipse(edge, form).ok() ||
      std::fabs(1 - form.ratio) >= kCircleRatio)
    return 0;
  if (!kern::EdgeParamRange(edge, first, last).ok() || !kern::EdgePointAt(edge, 0, start).ok() ||
      !kern::EdgePointAt(edge, 1, end).ok()) {
    // A circle the kernel cannot measure gives no half answer.
    if (centre) *centre = Pt3D{};
    if (radius) *radius = 0;
    if (sweptAngle) *sweptAngle = 0;
    if (normal) *normal = Pt3D{};
    return 0;
  }
  const Pt3D c = ToPt3D(form.centre);
  const Pt3D carriedCentre = Carried(transform, c);
  Pt3D axis = ToPt3D(form.normal);
  if (transform) Xform3D::TransformDirections(1, &axis, *transform);
  if (centre) *centre = carriedCentre;
  if (radius) *radius = Distance(Carried(transform, c + ToPt3D(form.majorAxis)), carriedCentre);
  if (normal) *normal = axis;
  if (sweptAngle) {
    const bool closed = Distance(Carried(transform, ToPt3D(start)), Carried(transform, ToPt3D(end))) < kClosedEnds;
    *sweptAngle = closed ? kFullCircleDegrees : last - first;
  }
  return 1;
}

short FindEdgeAtPoint(EntData* entity, const Pt3D& point, double tolerance, int* edgeId, double* t, bool* centre) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    Pt3D c;
    if (CircleCentre(edge, &c) && Distance(c, point) < tolerance) {
      if (edgeId) *edgeId = GetTopologyId(edge);
      if (t) *t = 0.5;
      if (centre) *centre = true;
      return 1;
    }
    kern::Pt foot, tangent;
    double at = 0;
    if (!kern::EdgeClosestPoint(edge, {point.x, point.y, point.z}, foot, tangent, at).ok()) continue;
    if (Distance(ToPt3D(foot), point) < tolerance && at >= 0.0 && at <= 1.0) {
      if (edgeId) *edgeId = GetTopologyId(edge);
      if (t) *t = at;
      if (centre) *centre = false;
      return 1;
    }
  }
  return 0;
}
