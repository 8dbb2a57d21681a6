// Kernel curves answer the curve questions of the entity core (points and
// tangents along the curve, its length) from the first edge of their body.
#include "cad_entities/curves/ACurveEvaluation.h"

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

// Any further edges of the body are ignored. False when the curve has no body or the body has no
// edge, which makes each question below fail in turn.
bool FirstEdge(EntData* curve, kern::Ref* edge) {
  kern::Body* body = GetAcisEntity(curve);
  if (!body) return false;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  if (edges.empty()) return false;
  *edge = edges.front();
  return true;
}

Pt3D ToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// Both outputs are written only after the kernel has answered, so a failure leaves them unchanged.
bool Evaluate(EntData* curve, double t, Pt3D* point, Pt3D* tangent) {
  kern::Ref edge;
  kern::Pt p, d;
  if (!FirstEdge(curve, &edge) || !kern::EdgePointAndTangent(edge, t, p, d).ok()) return false;
  *point = ToPt3D(p);
  *tangent = ToPt3D(d);
  return true;
}

bool Length(EntData* curve, double* out) {
  kern::Ref edge;
  return FirstEdge(curve, &edge) && kern::EdgeLength(edge, *out).ok();
}

// Turns the distance into a fraction of the edge and hands that to Evaluate, so both ways of
// asking give the same point and tangent for the same place.
bool AtDistance(EntData* curve, double distance, Pt3D* point, Pt3D* tangent) {
  kern::Ref edge;
  double fraction = 0;
  if (!FirstEdge(curve, &edge) || !kern::EdgeFractionAtLength(edge, distance, fraction).ok()) return false;
  return Evaluate(curve, fraction, point, tangent);
}

}  // namespace

// The hooks are registered for the entity kind, not for single curves, so one call serves all
// kernel curves.
void InstallKernelCurveEvaluation() {
  CurveClass::Install(EntKind::kKernelCurve, CurveHooks{Evaluate, Length, AtDistance});
}
