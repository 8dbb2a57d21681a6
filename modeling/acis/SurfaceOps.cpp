#include "acis/SurfaceOps.h"

#include <cmath>
#include <vector>

#include "acis/AcisColor.h"
#include "acis/FeatureQueries.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/FaceQueries.h"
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
  for (Pt3D* out : {foot, derivativeU, derivativeV})
    if (out) *out = Pt3D();
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  kern::Ref face;
  kern::Pt nearest, du, dv;
  double u = 0, v = 0;
  if (!kern::NearestFace(*body, {point.x, point.y, point.z}, face, nearest, u, v).ok() ||
      !kern::FaceDerivatives(face, u, v, nearest, du, dv).ok())
    return false;
  if (foot) Pt3DFromPosition(*foot, nearest);
  if (derivativeU) Pt3DFromPosition(*derivativeU, du);
  if (derivativeV) Pt3DFromPosition(*derivativeV, dv);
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
