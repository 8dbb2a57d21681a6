/*
 * Turns kernel bodies, faces, edges and vertices into model entities. Each conversion builds the
 * entity, gives it colour and layer through TakeIgesAttributes and hands it to Deliver, which puts
 * it in the caller's list or, without one, in the current entity list. A null result means that
 * nothing was delivered. The layer name is shared state, so it has to be set before the
 * conversions it should apply to.
 */
#include "files/filters/IgesConversion.h"

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "base/zolList.h"
#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "preferences/DisplayPrefs.h"

namespace {

constexpr std::int16_t kCurveResolutionKind = 1;
constexpr std::uint8_t kResolutionWithoutPreferences = 2;

std::string& ImportLayerName() {
  static std::string name;
  return name;
}

// The caller's list wins: entities collected there do not enter the document by this call.
void Deliver(EntData* entity, zolList* out) {
  if (out) {
    out->Add(entity);
  } else if (gEntList) {
    gEntList->Append(entity);
  }
}

// The mode is set through a list, so the curve is wrapped in a list of one. Curves of other kinds
// are left as they are.
void ShowCurveByControlPoints(EntData* curve) {
  if (curve->Header.Kind != EntKind::kKernelCurve) return;
  zolList only;
  only.Add(curve);
  SetControlPointModeForList(&only);
}

EntData* PointAt(const kern::Ref& vertex, zolList* out) {
  kern::Pt at;
  if (vertex.IsNull() || !kern::VertexPosition(vertex, at).ok()) return nullptr;
  Pt3D position;
  Pt3DFromPosition(position, at);
  EntData* point = nullptr;
  if (EntApi::NewPoint(&position, &point) != EntApi::kDone || !point) return nullptr;
  TakeIgesAttributes(point, vertex.owner, vertex);
  Deliver(point, out);
  return point;
}

}  // namespace

void SetIgesImportLayerName(const std::string& name) { ImportLayerName() = name; }
const std::string& GetIgesImportLayerName() { return ImportLayerName(); }

// The body serves as the source of the colour only when no single item is given. With an empty
// layer name the entity keeps the layer it has.
void TakeIgesAttributes(EntData* entity, kern::Body* body, const kern::Ref& item) {
  if (!entity) return;
  CopyBodyColorToEntity(item.IsNull() ? body : nullptr, item, entity);
  const std::string& layer = ImportLayerName();
  if (layer.empty()) return;
  (void)EntApi::SetLayerByName(entity, layer.c_str(), 1);
  (void)EntApi::ShowLayer(layer.c_str(), 1);
}

EntData* ConvertIgesBody(kern::BodyPtr& body, zolList* out) {
  if (!body) return nullptr;
  EntData* solid = nullptr;
  EntData* surface = nullptr;
  EntData* curve = nullptr;
  // Kept because release empties body below, while the colour is still to be read from the same
  // kernel body.
  kern::Body* bound = body.get();
  if (!MakeEntityFromBody(bound, &solid, &surface, &curve)) return nullptr;
  // Ownership is given up only after the entity has been made; on the failure return above, the
  // caller still holds the body.
  body.release();
  EntData* made = solid ? solid : surface ? surface : curve;
  if (auto* s = dynamic_cast<SolidClass*>(solid)) s->SetResolutionMode(0);
  if (auto* s = dynamic_cast<ASurfClass*>(surface)) s->SetResolutionMode(0);
  if (curve) ShowCurveByControlPoints(curve);
  TakeIgesAttributes(made, bound, {});
  // Regenerated after the resolution and attributes are set and before delivery, so the receiver
  // gets a finished entity.
  made->Regenerate();
  Deliver(made, out);
  return made;
}

EntData* ConvertIgesFace(const kern::Ref& face, zolList* out) {
  kern::BodyPtr sheet;
  if (face.IsNull() || !kern::PieceBody(face, sheet).ok() || !sheet) return nullptr;
  // Every face of the new sheet body is made two-sided before the surface takes the body over.
  for (const kern::Ref& piece : kern::Faces(*sheet)) kern::SetSides(piece, 2);
  EntData* surface = NewEntityOfKind(EntKind::kKernelSurface);
  if (!surface) return nullptr;
  // The sheet passes to the surface here. Until then the local pointer holds it, so the earlier
  // returns need no clean-up.
  ReplaceAcisEntity(surface, sheet.release(), 0);
  surface->Header.SetSubType(ASURF_BODY);
  // Colour is read from the original face and its owner, not from the body made out of it.
  TakeIgesAttributes(surface, face.owner, face);
  surface->Regenerate();
  Deliver(surface, out);
  return surface;
}

EntData* ConvertIgesEdge(const kern::Ref& edge, zolList* out) {
  // Without display preferences a fixed resolution of 2 is used, so edges can be converted before
  // preferences are loaded.
  const std::uint8_t resolution =
      gDisplayPrefs ? static_cast<std::uint8_t>(gDisplayPrefs->GetResolution(kCurveResolutionKind, 0))
                    : kResolutionWithoutPreferences;
  EntData* curve = nullptr;
  if (edge.IsNull() || !EdgeToCurveEntity(edge, nullptr, EdgeCurveMode::kKernelCurveKept, resolution, &curve) ||
      !curve)
    return nullptr;
  // The edge's colour is that of its curve: found on the edge (or inherited).
  TakeIgesAttributes(curve, edge.owner, edge);
  ShowCurveByControlPoints(curve);
  Deliver(curve, out);
  return curve;
}

// Points and vertices take the same road, since both are references whose position VertexPosition
// reads; a null one or one without a position gives null.
EntData* ConvertIgesPoint(const kern::Ref& point, zolList* out) { return PointAt(point, out); }
EntData* ConvertIgesVertex(const kern::Ref& vertex, zolList* out) { return PointAt(vertex, out); }
