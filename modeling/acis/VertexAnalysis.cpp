/*
 * Measures both principal curvatures at each vertex of a face list, for as many vertices as the
 * caller's array has room. Vertices are numbered straight through all records, and vertex i owns
 * values 2i and 2i + 1. The result counts the vertices the kernel could evaluate, while the rest
 * stay NaN.
 */
#include "acis/VertexAnalysis.h"

#include <cmath>
#include <limits>

#include "acis/SurfaceCurvature.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/SurfaceProbes.h"
#include "math/FaceList.h"

namespace {

constexpr double kUnmeasured = std::numeric_limits<double>::quiet_NaN();

// Values beyond the limit (or not numbers at all) are treated as unmeasured,
// so that they widen no range and take no colour.
double ClampedCurvature(double curvature) {
  return std::isfinite(curvature) && std::fabs(curvature) < kCurvatureLimit ? curvature : kUnmeasured;
}

}  // namespace

int ComputeVertexAnalysisValues(EntData* entity, const FaceListClass& faces, double* values, int vertexCount) {
  if (!values || vertexCount <= 0) return 0;
  for (int i = 0; i < 2 * vertexCount; ++i) values[i] = kUnmeasured;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  int at = 0, measured = 0;
  for (const FaceRecord& record : faces.Faces()) {
    const kern::Ref face = FindFaceById(body, record.faceId, false);
    for (const DPt3D& vertex : record.vertices) {
      if (at >= vertexCount) return measured;
      const kern::Pt point{vertex.x, vertex.y, vertex.z};
      // A record whose id matches no face falls back to the body's nearest face, looked up anew
      // for each vertex.
      kern::Ref on = face;
      kern::Pt foot;
      double u = 0, v = 0;
      const bool placed = on.IsNull() ? kern::NearestFace(*body, point, on, foot, u, v).ok()
                                      : kern::ClosestPointOnFace(on, point, foot, u, v).ok();
      kern::Curvatures k;
      if (placed && kern::FaceCurvatures(on, u, v, foot, k).ok()) {
        values[2 * at] = ClampedCurvature(k.first);
        values[2 * at + 1] = ClampedCurvature(k.second);
        ++measured;
      }
      // Advances after a failure too, so later values stay with their vertices; the third vertex
      // writes entries 4 and 5 whatever happened to the second.
      ++at;
    }
  }
  return measured;
}
