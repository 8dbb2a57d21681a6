#include "acis/SurfaceOps.h"

#include "acis/FeatureQueries.h"
#include "base/Log.h"

namespace {

void Unavailable(const char* what) { Log::Trace(std::string(what) + ": kernel surface and edge queries are not available yet"); }

}  // namespace

bool EvaluateSurfaceEntity(EntData*, double, double, Pt3D*, Pt3D*, short) {
  Unavailable("EvaluateSurfaceEntity");
  return false;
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
