/*
 * Walks the edges and faces of a kernel body and appends to the caller's lists the curve entities
 * that EdgeToCurveEntity makes of them, passing over items that give none. Edge curves are tagged
 * with topology ids after they are made, and silhouette curves take the id of their face when
 * asked to. The entity-level functions fetch the body first and answer 0 without one.
 */
#include "cad_entities/curves/EdgeCurveLists.h"

#include <vector>

#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/Isolines.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kSilhouetteLevel = 2;
constexpr int kConeSurface = 2, kTorusSurface = 4;

// Raises the list's grow step to the expected count so that a large body does not enlarge the list
// many times over; it is never lowered. A step of 16 becomes 200 for 200 edges.
void ReserveFor(zolList* list, std::size_t count) {
  if (list && static_cast<std::size_t>(list->GrowStep()) < count) list->SetGrowStep(static_cast<int>(count));
}

bool GivesSilhouettes(const kern::Ref& face, std::uint8_t selector) {
  if (selector == SilhouetteFaces::kAll) return true;
  const int kind = kern::FaceSurfaceKind(face);
  // The test relies on the cone, sphere and torus kinds being consecutive, 2 to 4.
  return kind >= kConeSurface && kind <= kTorusSurface;
}

// The silhouette curves of one face, each tagged with the face's id when
// tag is set.
void AddFaceSilhouettes(const kern::Ref& face, const kern::Pt& eye, const kern::Pt& target, short mode,
                        std::uint8_t displayLevel, bool tag, zolList* out) {
  std::vector<kern::BodyPtr> edges;
  if (!kern::SilhouetteEdges(face, eye, target, false, edges).ok()) return;
  const int faceId = tag ? GetTopologyId(face) : 0;
  for (kern::BodyPtr& edge : edges) {
    EntData* made = nullptr;
    if (!EdgeToCurveEntity(kern::FirstEdge(*edge), nullptr, mode, displayLevel, &made) || !made) continue;
    // An entity that is not a CurveClass has no id fields, but is still appended below.
    if (auto* curve = dynamic_cast<CurveClass*>(made); curve && tag) {
      curve->firstFaceId = faceId;
      curve->secondFaceId = 0;
      curve->edgeId = 0;
    }
    out->Add(made);
  }
}

kern::Pt K(const Pt3D& p) { return {p.x, p.y, p.z}; }

}  // namespace

void SetEdgeFaceIds(CurveClass* curve, const kern::Ref& edge) {
  if (!curve) return;
  const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
  curve->firstFaceId = faces.empty() ? 0 : GetTopologyId(faces[0]);
  curve->secondFaceId = faces.size() < 2 ? 0 : GetTopologyId(faces[1]);
}

void EdgeCurveWithIds(const kern::Ref& edge, short mode, std::uint8_t displayLevel, zolList* out) {
  EntData* made = nullptr;
  if (!out || !EdgeToCurveEntity(edge, nullptr, mode, displayLevel, &made) || !made) return;
  // Appended before the cast, so an entity without id fields stays in the list, merely untagged.
  out->Add(made);
  auto* curve = dynamic_cast<CurveClass*>(made);
  if (!curve) return;
  SetEdgeFaceIds(curve, edge);
  curve->edgeId = GetTopologyId(edge);
}

short AcisEntityToCurves(kern::Body* body, short convert, std::uint8_t displayLevel, std::uint8_t silhouettes,
                         const Pt3D* eye, const Pt3D* target, zolList* edgeCurves, zolList* silhouetteCurves) {
  if (!body) return 0;
  const short mode = convert ? EdgeCurveMode::kBSplineOrKernelCurve : EdgeCurveMode::kKernelCurve;
  if (edgeCurves) {
    const std::vector<kern::Ref> edges = kern::Edges(*body);
    ReserveFor(edgeCurves, edges.size());
    for (const kern::Ref& edge : edges) EdgeCurveWithIds(edge, mode, displayLevel, edgeCurves);
  }
  // Without both eye and target no silhouettes are made, yet the answer is still 1.
  if (silhouetteCurves && silhouettes != SilhouetteFaces::kNone) {
    const std::vector<kern::Ref> faces = kern::Faces(*body);
    ReserveFor(silhouetteCurves, faces.size());
    if (eye && target)
      for (const kern::Ref& face : faces)
        if (GivesSilhouettes(face, silhouettes))
          AddFaceSilhouettes(face, K(*eye), K(*target), mode, displayLevel, true, silhouetteCurves);
  }
  return 1;
}

short EntityEdgesToCurves(EntData* entity, short convert, std::uint8_t silhouettes, const Pt3D* eye,
                          const Pt3D* target, zolList* edgeCurves, zolList* silhouetteCurves) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const short made = AcisEntityToCurves(body, convert, entity->Header.DisplayLevel, silhouettes, eye, target,
                                        edgeCurves, silhouetteCurves);
  // The loop starts at 0 and casts each item without a check, so the lists may hold nothing but
  // EntData pointers. Either list may be null.
  for (zolList* list : {edgeCurves, silhouetteCurves})
    for (int i = 0; list && i < list->Count(); ++i)
      if (auto* curve = static_cast<EntData*>(list->Get(i))) CopyEntityData(entity, curve);
  return made;
}

short SilhouetteCurves(EntData* entity, const Pt3D& eye, const Pt3D& target, zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  // A body without a list to fill counts as success; 0 is kept for a missing body.
  if (!out) return 1;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  ReserveFor(out, faces.size());
  for (const kern::Ref& face : faces)
    AddFaceSilhouettes(face, K(eye), K(target), EdgeCurveMode::kBSplineOrKernelCurve, kSilhouetteLevel, false, out);
  return 1;
}
