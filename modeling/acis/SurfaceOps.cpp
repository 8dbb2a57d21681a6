#include "acis/SurfaceOps.h"

#include <algorithm>

#include <cmath>
#include <vector>

#include "acis/AcisColor.h"
#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "acis/FeatureQueries.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"

namespace {

// The step of the derivatives' central differences, as a share of the
// surface's parameter range.
constexpr double kDerivativeStep = 1e-5;

}  // namespace

bool EvaluateSurfaceEntity(EntData* entity, double u, double v, Pt3D* point, Pt3D* normal, short fractional) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (faces.empty()) return false;
  if (fractional) {
    kern::ParamBox box;
    if (!kern::FaceParamBox(faces.front(), box).ok()) return false;
    u = box.uLow + (box.uHigh - box.uLow) * u;
    v = box.vLow + (box.vHigh - box.vLow) * v;
  }
  kern::Pt p, n;
  if (!std::isfinite(u) || !std::isfinite(v) || !kern::FacePointAndNormal(faces.front(), u, v, p, n).ok()) return false;
  if (point) Pt3DFromPosition(*point, p);
  if (normal) Pt3DFromPosition(*normal, n);
  return true;
}

bool ProjectPointToSurfaceEntity(EntData* entity, const Pt3D& point, Pt3D* foot, Pt3D* derivativeU,
                                 Pt3D* derivativeV) {
  Pt3D nearest;
  double u = 0, v = 0;
  int faceId = -1;  // all faces
  if (!ClosestPointOnEntityFaces(entity, point, &nearest, &u, &v, &faceId)) return false;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  if (!GetFaceParamRange(entity, faceId, &u0, &u1, &v0, &v1)) return false;
  const double hu = std::max(std::abs(u1 - u0), 1.0) * kDerivativeStep;
  const double hv = std::max(std::abs(v1 - v0), 1.0) * kDerivativeStep;
  Pt3D uLow, uHigh, vLow, vHigh;
  if (!EvaluateEntityFace(entity, faceId, u - hu, v, &uLow, nullptr) ||
      !EvaluateEntityFace(entity, faceId, u + hu, v, &uHigh, nullptr) ||
      !EvaluateEntityFace(entity, faceId, u, v - hv, &vLow, nullptr) ||
      !EvaluateEntityFace(entity, faceId, u, v + hv, &vHigh, nullptr))
    return false;
  if (foot) *foot = nearest;
  if (derivativeU) *derivativeU = (0.5 / hu) * (uHigh - uLow);
  if (derivativeV) *derivativeV = (0.5 / hv) * (vHigh - vLow);
  return true;
}

std::int32_t FindEdgeIdByShape(EntData* entity, short curveType, const Pt3D& start, const Pt3D& end,
                               const Pt3D& startTangent, const Pt3D& endTangent, double length) {
  EdgeShapeInfo shape;
  shape.curveType = curveType;
  shape.start = start;
  shape.end = end;
  shape.startTangent = startTangent;
  shape.endTangent = endTangent;
  shape.length = length;
  return FindEntityEdgeByShape(entity, shape);
}

bool GetEdgeShape(EntData* entity, std::int32_t edgeId, short* curveType, Pt3D* start, Pt3D* end,
                  Pt3D* startTangent, Pt3D* endTangent, double* length, int* edgeCount) {
  EdgeShapeInfo shape;
  int edges = 0;
  const bool found = DescribeEntityEdge(entity, edgeId, &shape, &edges);
  if (edgeCount) *edgeCount = found ? edges : 0;
  if (!found) return false;
  if (curveType) *curveType = static_cast<short>(shape.curveType);
  if (start) *start = shape.start;
  if (end) *end = shape.end;
  if (startTangent) *startTangent = shape.startTangent;
  if (endTangent) *endTangent = shape.endTangent;
  if (length) *length = shape.length;
  return true;
}

bool GetFaceFirstEdgeAndNeighbour(EntData* entity, std::int32_t faceId, std::int32_t* firstEdge,
                                  std::int32_t* neighbour) {
  return FindFaceFirstEdgeAndNeighbour(entity, faceId, firstEdge, neighbour);
}

short GetFaceReferenceFrame(EntData* entity, std::int32_t faceId, Pt3D* point, Pt3D* direction, double* size1,
                            double* size2, int* faceCount) {
  FaceFrameInfo frame;
  int faces = 0;
  const int kind = DescribeEntityFace(entity, faceId, &frame, &faces);
  if (faceCount) *faceCount = kind ? faces : 0;
  if (!kind) return 0;
  if (point) *point = frame.point;
  if (direction) *direction = frame.direction;
  if (size1) *size1 = frame.size1;
  if (size2) *size2 = frame.size2;
  return static_cast<short>(kind);
}
