#include "cad_entities/curves/SurfaceSections.h"

#include <cstdint>
#include <vector>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/Isolines.h"
#include "kernel/Offsets.h"
#include "kernel/Sections.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kIsoDisplayLevel = 2;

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

short FaceIsoCurves(EntData* entity, int faceId, short code, double t, zolList* out) {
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
  AddCurves(edges, kIsoDisplayLevel, out);
  return 1;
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

short SliceSweptCurves(EntData* first, EntData* second, Pt3D firstVector, Pt3D secondVector, double /*tolerance*/,
                       EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!first || !second) return 0;
  const kern::BodyPtr firstWire = MakeEntityWireBody(first);
  const kern::BodyPtr secondWire = firstWire ? MakeEntityWireBody(second) : nullptr;
  if (!secondWire) return 0;
  kern::BodyPtr firstSheet, secondSheet;
  std::vector<kern::BodyPtr> edges;
  if (!kern::SweepWireSheet(*firstWire, {firstVector.x, firstVector.y, firstVector.z}, firstSheet).ok() ||
      !kern::SweepWireSheet(*secondWire, {secondVector.x, secondVector.y, secondVector.z}, secondSheet).ok() ||
      !kern::BodySection(*firstSheet, *secondSheet, edges).ok() || edges.empty())
    return 0;
  *out = EdgeToCurveEntity(std::move(edges.front()), first->Header.DisplayLevel);
  if (!*out) return 0;
  (*out)->Regenerate();
  return 1;
}
