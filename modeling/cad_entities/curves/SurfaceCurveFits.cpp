/*
 * Makes curves on or beside a surface by sampling: a fit packs the entity, the guiding curve and
 * its numbers into a CurveFitParams block, and Probe hands that block with a point function to the
 * fitting engine. The point function turns a parameter t of the guiding curve into one point of
 * the new curve, or answers 0. What value1, value2 and value3 mean depends on the pairing of fit
 * and point function, so both must change together. SurfaceOffsetPointFn also keeps its last
 * segment in the block between calls.
 */
#include "cad_entities/curves/SurfaceCurveFits.h"

#include <cmath>

#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "acis/SurfaceOps.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

constexpr int kCapacity = 250;
constexpr double kOnSurfaceTolerance = 0.0025;
constexpr double kSurfaceCurveFitsOffsetTolerance = 0.005;
constexpr double kAcrossTolerance = 0.001;
constexpr double kStripGap = 0.01;
constexpr double kStripTurn = 1.0;
// Offset segments within this much parameter of the last one must not cross it.
constexpr double kCrossingWindow = 0.01;
constexpr double kOnSection = 0.001;
constexpr double kBoundary = 1e-9;

// Runs the probing scheme on the block; the curve made, or null.
BSplClass* Probe(CurveFitParams& params, PointFunction fn) {
  CurveFitRecord record;
  record.capacity = kCapacity;
  record.fitParams = &params;
  CurveFit::FitByProbing(&record, fn);
  EndProgress(kProgressBusyCursor);
  return record.curve;
}

bool SurfaceCurveFitsPointOf(EntData* curve, double t, Pt3D* point, Pt3D* tangent) {
  Pt3D p, d;
  if (!CurveClass::Evaluate(curve, t, 0, &p, &d)) return false;
  if (point) *point = p;
  if (tangent) *tangent = d;
  return true;
}

CurveFitParams Block(EntData* surface, EntData* curve, double tolerance) {
  CurveFitParams params;
  params.entityA = surface;
  params.entityB = curve;
  params.tolerance = tolerance;
  params.setEndSlopes = 0;
  return params;
}

Pt3D SurfaceCurveFitsUnit(const Pt3D& v) {
  Pt3D out;
  Pt3DScaleTo(&out, v, 1.0);
  return out;
}

// The fractions of the face's parameter range at the raw parameters.
bool FaceFractions(EntData* entity, int faceId, double u, double v, double* fu, double* fv) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  // A range of no width would divide by zero below. Otherwise u = 2 in a range of 0 to 8 gives
  // 0.25.
  if (!GetFaceParamRange(entity, faceId, &u0, &u1, &v0, &v1) || u1 == u0 || v1 == v0) return false;
  *fu = (u - u0) / (u1 - u0);
  *fv = (v - v0) / (v1 - v0);
  return true;
}

void SurfaceCurveFitsDeleteAll(zolList& list) {
  for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  list.Clear();
}

}  // namespace

// Later tests overwrite earlier ones, so at a corner v wins: the fractions (0, 1) set 1 first and
// end as -2.
int BoundaryCode(double uFraction, double vFraction) {
  int code = 0;
  if (std::abs(uFraction) <= kBoundary) code = 1;
  if (std::abs(uFraction - 1) <= kBoundary) code = -1;
  if (std::abs(vFraction) <= kBoundary) code = 2;
  if (std::abs(vFraction - 1) <= kBoundary) code = -2;
  return code;
}

EntData* SurfaceUVLine(EntData* surface, EntData* uvCurve) {
  Pt3D q0, q1, s0, s1;
  if (!SurfaceCurveFitsPointOf(uvCurve, 0, &q0, nullptr) || !SurfaceCurveFitsPointOf(uvCurve, 1, &q1, nullptr)) return nullptr;
  if (!EvaluateSurfaceEntity(surface, q0.x, q0.y, &s0, nullptr, 1) ||
      !EvaluateSurfaceEntity(surface, q1.x, q1.y, &s1, nullptr, 1))
    return nullptr;
  LineClass* line = LineClass::ConstructEmpty();
  if (!line) return nullptr;
  const Pt3D ends[2] = {s0, s1};
  line->AssignPoints(ends, 2);
  return line;
}

short SurfaceUVPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outNormal) {
  if (!params || !params->entityA || !params->entityB) return 0;
  Pt3D q, s, n;
  if (!SurfaceCurveFitsPointOf(params->entityB, t, &q, nullptr) || !EvaluateSurfaceEntity(params->entityA, q.x, q.y, &s, &n, 1))
    return 0;
  if (outPoint) *outPoint = s;
  if (outNormal) *outNormal = n;
  return 1;
}

short FitCurveOnSurface(EntData* surface, EntData* uvCurve, short straight, CurveClass** out) {
  if (!surface || !uvCurve || !out) return 0;
  if (straight) {
    auto* line = dynamic_cast<CurveClass*>(SurfaceUVLine(surface, uvCurve));
    if (!line) return 0;
    *out = line;
    return 1;
  }
  CurveFitParams params = Block(surface, uvCurve, kOnSurfaceTolerance);
  BSplClass* curve = Probe(params, SurfaceUVPointFn);
  if (!curve) return 0;
  *out = curve;
  return 1;
}

// Projects the curve point to its foot on the surface and steps from there along the surface
// normal crossed with the tangent. With du = (1, 0, 0), dv = (0, 1, 0) and tangent (1, 0, 0) the
// normal is (0, 0, 1) and the step runs along (0, 1, 0), so a distance of 2 ends at foot + (0, 2,
// 0) before any turn.
short SurfaceOffsetPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D*) {
  if (!params || !params->entityA || !params->entityB) return 0;
  Pt3D p, tangent, foot, du, dv;
  if (!SurfaceCurveFitsPointOf(params->entityB, t, &p, &tangent) ||
      !ProjectPointToSurfaceEntity(params->entityA, p, &foot, &du, &dv))
    return 0;
  Pt3D across = Pt3DCross(Pt3DCross(du, dv), tangent);
  if (params->mode != 0) {
    const Pt3D u = SurfaceCurveFitsUnit(du), v = SurfaceCurveFitsUnit(dv), d = SurfaceCurveFitsUnit(tangent);
    // The smaller cosine marks the direction more square to the curve. Unit vectors are needed, as
    // the lengths of du and dv would distort the comparison; a tie takes v.
    across = std::abs(Pt3DDot(u, d)) < std::abs(Pt3DDot(v, d)) ? u : v;
  }
  Pt3D step;
  Pt3DScaleTo(&step, across, params->value2);
  Pt3D x = foot + step;
  if (params->value1 != 0) {
    Xform3D turn;
    // The axis passes through the foot, so the turn swings the point about the tangent but keeps
    // its distance from the foot.
    Xform3DRotation(foot, tangent, params->value1, &turn);
    Pt3D turned;
    Xform3D::TransformPoint(&turned, x, turn);
    x = turned;
  }
  // A previous segment exists once its two ends differ.
  const bool hasPrevious = Pt3DDistance(params->vector1, params->vector2) > 0;
  // Crossing foot-to-point segments of neighbouring probes mean the offset has folded over itself,
  // and the probe is refused. After t = 0.495 a probe at 0.5 is tested, one at 0.52 is not.
  if (hasPrevious && std::abs(params->value3 - t) < kCrossingWindow) {
    const Pt3D segments[4] = {foot, x, params->vector1, params->vector2};
    Pt3D crossing;
    double at[2] = {0, 0};
    if (Pt3DSegmentIntersect(segments, &crossing, at, 0, 0)) return 0;
  }
  // Stored only for accepted points, so a refused probe does not become the segment the next one
  // is compared with.
  params->value3 = t;
  params->vector1 = foot;
  params->vector2 = x;
  if (outPoint) *outPoint = x;
  return 1;
}

short FitSurfaceOffset(EntData* surface, EntData* curve, double angle, double distance, short isoMode,
                       BSplClass** out) {
  if (!surface || !curve || !out) return 0;
  CurveFitParams params = Block(surface, curve, kSurfaceCurveFitsOffsetTolerance);
  params.mode = isoMode;
  params.value1 = angle;
  params.value2 = distance;
  params.value3 = 0;
  BSplClass* made = Probe(params, SurfaceOffsetPointFn);
  if (!made) return 0;
  *out = made;
  return 1;
}

short FitSurfaceOffsetPair(EntData* surface, EntData* curve, BSplClass* out[2]) {
  if (!surface || !curve || !out) return 0;
  CurveFitParams params = Block(surface, curve, kSurfaceCurveFitsOffsetTolerance);
  params.mode = 0;
  params.value1 = kStripTurn;
  params.value2 = kStripGap;
  params.value3 = 0;
  BSplClass* above = Probe(params, SurfaceOffsetPointFn);
  if (!above) return 0;
  // Handed out at once, so the first curve belongs to the caller even when the second fit fails.
  out[0] = above;
  params.value1 = -kStripTurn;
  BSplClass* below = Probe(params, SurfaceOffsetPointFn);
  if (!below) return 0;
  out[1] = below;
  return 1;
}

short DistanceAcrossFacePointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  if (!params || !params->entityA || !params->entityB) return 0;
  const double d = params->value1;
  const auto code = static_cast<short>(params->value2);
  Pt3D p, tangent, foot;
  double u = 0, v = 0;
  int faceId = -1;  // all faces
  if (!SurfaceCurveFitsPointOf(params->entityB, t, &p, &tangent) ||
      !ClosestPointOnEntityFaces(params->entityA, p, &foot, &u, &v, &faceId))
    return 0;
  zolList isos;
  if (FaceIsoCurves(params->entityA, faceId, code, t, &isos) && isos.Count() > 0) {
    EntData* iso = static_cast<EntData*>(isos.Get(0));
    // A negative code means the edge lies at the iso curve's far end, so the distance is taken
    // back from there: length 10 and d = 2 give 8 from the start.
    const double along = code < 0 ? CurveClass::GetLength(iso) - d : d;
    Pt3D point, isoTangent;
    const bool found = CurveClass::PointAtDistance(iso, along, &point, &isoTangent);
    // Freed before the result is looked at, so both returns below leave no curves behind; iso must
    // not be used after this.
    SurfaceCurveFitsDeleteAll(isos);
    if (!found) return 0;
    if (outPoint) *outPoint = point;
    return 1;
  }
  zolList sections;
  // The tangent is the plane's normal, so the sections cross the edge squarely at p.
  SliceEntityByPlane(params->entityA, p, SurfaceCurveFitsUnit(tangent), kOnSection, &sections);
  short answer = 0;
  for (int i = 0; i < sections.Count() && !answer; ++i) {
    auto* section = dynamic_cast<CurveClass*>(static_cast<EntData*>(sections.Get(i)));
    if (!section) continue;
    Pt3D closest, closestTangent;
    double tk = 0;
    section->ClosestPoint(0, p, &closest, &closestTangent, &tk);
    // A plane can cut the entity in other places too; only a section passing within 0.001 of p is
    // measured from.
    if (!(Pt3DDistance(p, closest) < kOnSection)) continue;
    // The half of the section p falls in tells which end the edge is at: with length 10 and d = 3,
    // tk = 0.1 measures 3 from the start and tk = 0.9 measures 7.
    const double along = tk < 0.5 ? d : CurveClass::GetLength(section) - d;
    Pt3D point, pointTangent;
    if (!CurveClass::PointAtDistance(section, along, &point, &pointTangent)) continue;
    if (outPoint) *outPoint = point;
    if (outTangent) *outTangent = pointTangent;
    answer = 1;
  }
  SurfaceCurveFitsDeleteAll(sections);
  return answer;
}

short SurfaceDistanceFit(EntData* entity, EntData* edgeCurve, double distance, BSplClass** out) {
  if (!entity || !edgeCurve || !out) return 0;
  int code = 0;
  Pt3D middle, foot;
  double u = 0, v = 0, fu = 0.5, fv = 0.5;
  int faceId = -1;  // all faces
  // One code is found for the whole edge, at its middle, since at an end two boundaries may meet
  // and v would win. When a step fails the code stays 0.
  if (SurfaceCurveFitsPointOf(edgeCurve, 0.5, &middle, nullptr) &&
      ClosestPointOnEntityFaces(entity, middle, &foot, &u, &v, &faceId) &&
      FaceFractions(entity, faceId, u, v, &fu, &fv))
    code = BoundaryCode(fu, fv);
  CurveFitParams params = Block(entity, edgeCurve, kAcrossTolerance);
  params.value1 = distance;
  params.value2 = code;
  BSplClass* made = Probe(params, DistanceAcrossFacePointFn);
  if (!made) return 0;
  *out = made;
  return 1;
}

short FacesProjectionPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D*) {
  if (!params || !params->entityA || !params->entityB) return 0;
  Pt3D p, foot;
  double u = 0, v = 0;
  int faceId = -1;  // all faces
  if (!SurfaceCurveFitsPointOf(params->entityB, t, &p, nullptr) ||
      !ClosestPointOnEntityFaces(params->entityA, p, &foot, &u, &v, &faceId))
    return 0;
  if (outPoint) *outPoint = foot;
  return 1;
}

short FitProjectionOntoFaces(EntData* entity, EntData* curve, BSplClass** out) {
  // Null is written before the inputs are checked, so the caller can test *out after a failure.
  if (!out) return 0;
  *out = nullptr;
  if (!entity || !curve) return 0;
  CurveFitParams params = Block(entity, curve, kAcrossTolerance);
  params.value2 = 0.0;
  BSplClass* made = Probe(params, FacesProjectionPointFn);
  if (!made) return 0;
  made->Regenerate();
  *out = made;
  return 1;
}
