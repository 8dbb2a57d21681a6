#include "cad_entities/curves/SurfaceSections.h"

#include <cstdint>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/Isolines.h"
#include "kernel/Sections.h"
#include "kernel/Topology.h"

namespace {

int AddCurves(std::vector<kern::BodyPtr>& edges, std::uint8_t displayLevel, zolList* out) {
  int made = 0;
  for (kern::BodyPtr& edge : edges)
    if (EntData* curve = EdgeToCurveEntity(std::move(edge), displayLevel)) {
      out->Add(curve);
      ++made;
    }
  return made;
}

}  // namespace

short FaceIsoCurve(EntData* entity, int faceId, short code, double t, zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !out || code == 0 || code < -2 || code > 2) return 0;
  kern::Ref face;
  if (faceId == -1) {
    const std::vector<kern::Ref> faces = kern::Faces(*body);
    if (!faces.empty()) face = faces.front();
  } else {
    face = FindFaceById(body, faceId, false);
  }
  if (face.IsNull()) return 0;
  std::vector<kern::BodyPtr> edges;
  const bool alongV = code == 2 || code == -2;
  if (!kern::IsoEdgesAt(face, alongV, t, edges).ok()) return 0;
  return static_cast<short>(AddCurves(edges, entity->Header.DisplayLevel, out));
}

int SliceEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, double /*tolerance*/,
                       zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !out) return 0;
  std::vector<kern::BodyPtr> edges;
  if (!kern::PlaneSection(*body, {planePoint.x, planePoint.y, planePoint.z}, {planeNormal.x, planeNormal.y, planeNormal.z},
                          edges)
           .ok())
    return 0;
  return AddCurves(edges, entity->Header.DisplayLevel, out);
}
