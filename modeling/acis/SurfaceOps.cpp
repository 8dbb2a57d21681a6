/*
 * Answers surface questions about an entity's body: it fetches the body, picks a face and asks the
 * kernel. Depending on the query the face is the first in kernel order, the nearest to a point or
 * the one with a given id. Output pointers may be null and are then skipped, and a missing body
 * gives false or 0. The trim test combines the loop count with a boundary test at the corners of
 * the parameter box.
 */
#include "acis/SurfaceOps.h"

#include <cmath>
#include <vector>

#include "acis/AcisColor.h"
#include "acis/FeatureQueries.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/CurveEval.h"
#include "kernel/FaceFrames.h"
#include "kernel/FaceQueries.h"
#include "kernel/Attributes.h"
#include "kernel/MassProps.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/SurfaceProbes.h"
#include "kernel/Topology.h"

bool EvaluateSurfaceEntity(EntData* entity, double u, double v, Pt3D* point, Pt3D* normal, short fractional) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (faces.empty()) return false;
  if (fractional) {
    kern::ParamBox box;
    if (!kern::FaceParamBox(faces.front(), box).ok()) return false;
    // For a box from 2 to 6, u = 0.5 becomes 4. Without fractional, u and v are taken as surface
    // parameters unchanged.
    u = box.uLow + (box.uHigh - box.uLow) * u;
    v = box.vLow + (box.vHigh - box.vLow) * v;
  }
  kern::Pt p, n;
  // The test for finite values follows the scaling, so it also catches a fraction that was not
  // finite or a product that overflowed.
  if (!std::isfinite(u) || !std::isfinite(v) || !kern::FacePointAndNormal(faces.front(), u, v, p, n).ok()) return false;
  if (point) Pt3DFromPosition(*point, p);
  if (normal) Pt3DFromPosition(*normal, n);
  return true;
}

bool ProjectPointToSurfaceEntity(EntData* entity, const Pt3D& point, Pt3D* foot, Pt3D* derivativeU,
                                 Pt3D* derivativeV) {
  for (Pt3D* out : {foot, derivativeU, derivativeV})
    if (out) *out = Pt3D();
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  kern::Ref face;
  kern::Pt nearest, du, dv;
  double u = 0, v = 0;
  // The order matters: NearestFace supplies the face, u and v that FaceDerivatives needs, and the
  // || stops before the second call when the first fails.
  if (!kern::NearestFace(*body, {point.x, point.y, point.z}, face, nearest, u, v).ok() ||
      !kern::FaceDerivatives(face, u, v, nearest, du, dv).ok())
    return false;
  if (foot) Pt3DFromPosition(*foot, nearest);
  if (derivativeU) Pt3DFromPosition(*derivativeU, du);
  if (derivativeV) Pt3DFromPosition(*derivativeV, dv);
  return true;
}

namespace {

// A parameter corner closer than this to an edge curve lies on the boundary.
constexpr double kBoundaryCornerTolerance = 0.001;

kern::Ref FaceOrFirst(kern::Body& body, std::int32_t faceId) {
  // Ids other than -1 must match exactly; an item with a derived id of the same base is not
  // accepted.
  if (faceId != -1) return FindFaceById(&body, faceId, false);
  const std::vector<kern::Ref> faces = kern::Faces(body);
  return faces.empty() ? kern::Ref{} : faces.front();
}

int ItemId(const kern::Ref& item) {
  const int id = GetTopologyId(item);
  // Callers of the edge and neighbour query see 0 for an item without an id. The id counter starts
  // at 1, so 0 is no real id.
  return id == kern::NoId ? 0 : id;
}

}  // namespace

short FaceEdgeNeighbour(EntData* entity, std::int32_t faceId, std::int32_t* edgeId, std::int32_t* neighbourId) {
  if (edgeId) *edgeId = 0;
  if (neighbourId) *neighbourId = 0;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref face = FindFaceById(body, faceId, false);
  if (face.IsNull()) return 0;
  const std::vector<kern::Ref> edges = kern::FaceEdges(face);
  if (edges.empty()) return 0;
  // Stored before the faces of the edge are counted, so an edge with a single face still reports
  // its id along with the answer 0.
  if (edgeId) *edgeId = ItemId(edges.front());
  const std::vector<kern::Ref> faces = kern::EdgeFaces(edges.front());
  if (faces.size() < 2) return 0;
  // Either entry may be the face asked about, so the one that differs from it is the neighbour.
  // Faces after the second are not looked at.
  for (std::size_t i = 0; i < 2; ++i)
    if (!(faces[i] == face) && neighbourId) *neighbourId = ItemId(faces[i]);
  return 1;
}

short GetFaceReferenceFrame(EntData* entity, std::int32_t faceId, Pt3D* point, Pt3D* direction, double* real1,
                            double* real2, int* faceCount) {
  for (double* real : {real1, real2})
    if (real) *real = 0;
  for (Pt3D* out : {point, direction})
    if (out) *out = Pt3D();
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  // Counted before the face is looked up, so the caller gets the count even when the id matches no
  // face. Without a body it is left untouched.
  if (faceCount) *faceCount = static_cast<int>(kern::Faces(*body).size());
  const kern::Ref face = FaceOrFirst(*body, faceId);
  kern::FaceFrame frame;
  if (face.IsNull() || !kern::DescribeFaceFrame(face, frame).ok()) return 0;
  if (point) Pt3DFromPosition(*point, frame.point);
  if (direction) Pt3DFromPosition(*direction, frame.direction);
  return static_cast<short>(frame.code);
}

short ParamPointOnFaceBoundary(const kern::Ref& face, double u, double v) {
  kern::Pt at, normal;
  // A point where the normal is undefined is still given.
  const kern::Outcome evaluated = kern::FacePointAndNormal(face, u, v, at, normal);
  // Any other error answers 0, which the trim test reads as a corner off the boundary.
  if (!evaluated.ok() && evaluated.error != kern::err::NotDone) return 0;
  for (const kern::Ref& edge : kern::FaceEdges(face)) {
    kern::Pt foot, tangent;
    double t = 0;
    // An edge that cannot be evaluated is passed over, because another edge may still touch the
    // point.
    if (!kern::EdgeClosestPoint(edge, at, foot, tangent, t).ok()) continue;
    const double dx = at.x - foot.x, dy = at.y - foot.y, dz = at.z - foot.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kBoundaryCornerTolerance) return 1;
  }
  return 0;
}

short IsSurfaceTrimmed(EntData* entity, int* loopCount) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const int loops = kern::LoopCount(*body);
  if (loopCount) *loopCount = loops;
  // The loops are counted over the whole body, and a second one settles the answer without looking
  // at the geometry.
  if (loops > 1) return 1;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (faces.empty()) return 0;
  kern::ParamBox box;
  if (!kern::SurfaceParamBox(faces.front(), box).ok()) return 0;
  const double corners[4][2] = {
      {box.uLow, box.vLow}, {box.uHigh, box.vLow}, {box.uLow, box.vHigh}, {box.uHigh, box.vHigh}};
  // An untrimmed face reaches all four corners of the box. On a box of 0 to 1 both ways, a corner
  // (1, 1) lying 0.5 from the nearest edge curve is enough to answer 1.
  for (const auto& corner : corners)
    if (!ParamPointOnFaceBoundary(faces.front(), corner[0], corner[1])) return 1;
  return 0;
}

short CountBodyFaces(EntData* entity, int* count) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  if (count) *count = static_cast<int>(kern::Faces(*body).size());
  return 1;
}
