/*
 * Answers questions about single faces of a kernel body and about pairs of bodies. The face
 * functions take an entity's bound body, look the face up by its persistent id and put the
 * question to the kernel. Outputs are written only after the kernel calls have succeeded, so an
 * answer of 0 leaves the caller's values as they were. AcisEntityDistance works on whole bodies
 * instead and refines its result when both entities are curves.
 */
#include "acis/FaceEvaluation.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/AcisReport.h"
#include "acis/CurveEdges.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"

namespace {

constexpr double kRefineTolerance = 0.001;
constexpr int kRefineSteps = 5;

// The range test takes in every kind numbered from kLine to kEllipse, so a kind added between
// those two would count as a curve here and have its distances refined.
bool IsCurveEntity(const EntData* entity) {
  const int kind = entity->Header.Kind;
  return (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kKernelCurve ||
         kind == EntKind::kBSpline;
}

// Alternate projections of the latest point onto the other body, starting
// with B's point onto A. Only successful steps move the answer.
void RefineCurveDistance(kern::Body& a, kern::Body& b, kern::Pt& onA, kern::Pt& onB, double& distance) {
  kern::Pt projected;
  double d = 0;
  // This first projection only checks the kernel's answer: when it fails or gives a distance
  // within 0.001 of the one passed in, points and distance stay untouched and no step runs.
  if (!kern::PointDistance(a, onB, projected, d).ok() || std::abs(d - distance) <= kRefineTolerance) return;
  onA = projected;
  distance = d;
  for (int step = 0; step < kRefineSteps; ++step) {
    // Even steps (0, 2, 4) project A's point onto B and odd steps (1, 3) project B's point onto A,
    // so each successful step starts from the point the other side moved to last.
    const bool ontoB = step % 2 == 0;
    if (!kern::PointDistance(ontoB ? b : a, ontoB ? onA : onB, projected, d).ok()) continue;
    (ontoB ? onB : onA) = projected;
    distance = d;
  }
}

}  // namespace

short EvaluateFaceAtParam(kern::Body* body, int faceId, double u, double v, Pt3D* point, Pt3D* normal) {
  if (!body) return 0;
  const kern::Ref face = FindFaceById(body, faceId, false);
  if (face.IsNull()) return 0;
  // Both values must exceed the offset; with u = 1000.5 and v = 0.3 the two are used as plain
  // surface parameters. As fractions, u = 1000.25 on a face running from 2 to 10 becomes 2 + 8 *
  // 0.25 = 4.
  if (u > kFaceFractionOffset && v > kFaceFractionOffset) {
    kern::ParamBox range;
    if (!kern::FaceParamBox(face, range).ok()) return 0;
    u = range.uLow + (range.uHigh - range.uLow) * (u - kFaceFractionOffset);
    v = range.vLow + (range.vHigh - range.vLow) * (v - kFaceFractionOffset);
  }
  kern::Pt position, direction;
  if (!kern::FacePointAndNormal(face, u, v, position, direction).ok()) return 0;
  if (point) Pt3DFromPosition(*point, position);
  if (normal) Pt3DFromPosition(*normal, direction);
  return 1;
}

short EvaluateEntityFace(EntData* entity, int faceId, double u, double v, Pt3D* point, Pt3D* normal) {
  return EvaluateFaceAtParam(GetAcisEntity(entity), faceId, u, v, point, normal);
}

short FindEntityFaceParams(EntData* entity, int faceId, const Pt3D& point, double* u, double* v) {
  if (!u || !v) return 0;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref face = FindFaceById(body, faceId, false);
  kern::Pt foot;
  double fu = 0, fv = 0;
  // The null test comes first, so the kernel is never asked about a face that was not found. The
  // foot point is needed only for the call and is dropped.
  if (face.IsNull() || !kern::ClosestPointOnFace(face, kern::Pt{point.x, point.y, point.z}, foot, fu, fv).ok())
    return 0;
  *u = fu;
  *v = fv;
  return 1;
}

short GetFaceParamRange(EntData* entity, int faceId, double* uLow, double* uHigh, double* vLow, double* vHigh) {
  if (!uLow || !uHigh || !vLow || !vHigh) return 0;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref face = FindFaceById(body, faceId, false);
  kern::ParamBox range;
  // This is the range of the surface, whereas the fractions in EvaluateFaceAtParam are spread over
  // the face's own box; on a trimmed face the two can differ, so do not mix them.
  if (face.IsNull() || !kern::SurfaceParamBox(face, range).ok()) return 0;
  *uLow = range.uLow;
  *uHigh = range.uHigh;
  *vLow = range.vLow;
  *vHigh = range.vHigh;
  return 1;
}

short AcisEntityDistance(EntData* a, EntData* b, Pt3D* onA, Pt3D* onB, double* distance) {
  // Lines and circles bind no body of their own: their edges are made here.
  kern::Body* bodyA = GetOrMakeAcisEntity(a);
  kern::Body* bodyB = GetOrMakeAcisEntity(b);
  if (!bodyA || !bodyB) return 0;
  kern::Pt pointA, pointB;
  double d = 0;
  if (!kern::Distance(*bodyA, *bodyB, pointA, pointB, d).ok()) return 0;
  // A curve measured against a solid or surface keeps the kernel's first answer.
  if (IsCurveEntity(a) && IsCurveEntity(b)) RefineCurveDistance(*bodyA, *bodyB, pointA, pointB, d);
  if (onA) Pt3DFromPosition(*onA, pointA);
  if (onB) Pt3DFromPosition(*onB, pointB);
  if (distance) *distance = d;
  return 1;
}

short ReverseAcisBody(kern::Body* body) {
  if (!body) return 0;
  if (const kern::Outcome reversed = kern::Reverse(*body); !reversed.ok()) {
    AcisReportOutcome(reversed, nullptr, nullptr);
    return 0;
  }
  return 1;
}

void ReverseAcisCurve(EntData* entity) {
  kern::Body* body = GetAcisEntity(entity);
  // Bodies of another kind, such as wires, are passed over silently. The result is dropped because
  // ReverseAcisBody has already reported a failure.
  if (body && body->Kind() == kern::BodyKind::Body) ReverseAcisBody(body);
}
