#include "acis/SurfaceOps.h"

#include "base/Log.h"

namespace {

void Unavailable(const char* what) { Log::Trace(std::string(what) + ": kernel surface and edge queries are not available yet"); }

}  // namespace

bool EvaluateSurfaceEntity(EntData*, double, double, Pt3D*, Pt3D*, short) {
  Unavailable("EvaluateSurfaceEntity");
  return false;
}

std::int32_t FindEdgeIdByShape(EntData*, short, const Pt3D&, const Pt3D&, const Pt3D&, const Pt3D&, double) {
  Unavailable("FindEdgeIdByShape");
  return 0;
}

bool GetEdgeShape(EntData*, std::int32_t, short*, Pt3D*, Pt3D*, Pt3D*, Pt3D*, double*, int* edgeCount) {
  Unavailable("GetEdgeShape");
  if (edgeCount) *edgeCount = 0;
  return false;
}

bool GetFaceFirstEdgeAndNeighbour(EntData*, std::int32_t, std::int32_t*, std::int32_t*) {
  Unavailable("GetFaceFirstEdgeAndNeighbour");
  return false;
}

short GetFaceReferenceFrame(EntData*, std::int32_t, Pt3D*, Pt3D*, double*, double*, int* faceCount) {
  Unavailable("GetFaceReferenceFrame");
  if (faceCount) *faceCount = 0;
  return 0;
}
