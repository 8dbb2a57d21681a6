#include "cad_entities/surfaces/SurfacesFromBodies.h"

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "kernel/Pieces.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"

namespace {

void CopyDisplaySettings(const EntData* model, ASurfClass* surface) {
  if (!model) return;
  surface->Header.Pen = model->Header.Pen;
  surface->Header.LayerId = model->Header.LayerId;
  surface->Header.DisplayLevel = model->Header.DisplayLevel;
  const auto* kernelSurface = dynamic_cast<const ASurfClass*>(model);
  if (!kernelSurface) return;
  surface->Silhouette = kernelSurface->Silhouette;
  surface->IsoU = kernelSurface->IsoU;
  surface->IsoV = kernelSurface->IsoV;
  surface->Reversed = kernelSurface->Reversed;
}

}  // namespace

short MakeSurfacesFromAcisEntities(const EntData* model, std::vector<kern::BodyPtr>& bodies,
                                   std::vector<std::unique_ptr<ASurfClass>>& out) {
  std::vector<kern::BodyPtr> taken = std::move(bodies);
  bodies.clear();
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) return 0;
    auto surface = std::make_unique<ASurfClass>();
    surface->IntParams[1] = static_cast<std::int32_t>(i);
    surface->Header.SetSubType(ASURF_BODY);
    if (!ReplaceAcisEntity(surface.get(), taken[i].release(), 0)) return 0;
    CopyDisplaySettings(model, surface.get());
    surface->Regenerate();
    out.push_back(std::move(surface));
  }
  return 1;
}

namespace {

constexpr std::uint8_t kFineResolutionSolidSubType = 31;

bool IsSplineFourFaceSolid(const EntData* entity) {
  const auto* solid = dynamic_cast<const SolidClass*>(entity);
  if (!solid) return false;
  const std::uint8_t subType = solid->Header.SubType;
  return subType >= 150 && subType <= 152;
}

}  // namespace

short ExplodeToSurfaceEntities(EntData* source, short onCurrentLayer) {
  kern::Body* body = GetAcisEntity(source);
  if (!body || !gEntList) return 0;
  const auto* solid = dynamic_cast<const SolidClass*>(source);
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    kern::BodyPtr sheet;
    if (!kern::PieceBody(faces[i], sheet).ok()) continue;
    auto surface = std::make_unique<ASurfClass>();
    surface->IntParams[1] = static_cast<std::int32_t>(i);
    surface->Header.SetSubType(ASURF_BODY);
    if (!ReplaceAcisEntity(surface.get(), sheet.release(), 1)) continue;
    CopyEntityData(source, surface.get());
    RGBColor color;
    if (solid && solid->GetFaceColor(GetTopologyId(faces[i]), &color)) surface->Header.Pen.SetColor(color);
    surface->SetLayer(onCurrentLayer ? EntCurrentLayerId() : source->GetLayer(), nullptr);
    if (solid && solid->Header.SubType == kFineResolutionSolidSubType) surface->SetResolutionMode(1);
    surface->Regenerate();
    ASurfClass* listed = surface.get();
    if (!gEntList->Append(listed)) return 0;
    surface.release();
    listed->UndoAction(3, 0);
    listed->Header.Selected = 1;
    listed->Draw(1);
  }
  return 1;
}

short ExplodeToSheets(EntData* source, std::vector<kern::BodyPtr>& out) {
  kern::Body* body = GetAcisEntity(source);
  if (!body) return 0;
  if (IsSplineFourFaceSolid(source)) return ExplodeSplineFourFaces(*body, out);
  for (const kern::Ref& face : kern::Faces(*body)) {
    kern::BodyPtr sheet;
    if (!kern::PieceBody(face, sheet).ok()) continue;
    AssignEntityIds(sheet.get(), 1);
    out.push_back(std::move(sheet));
  }
  return 1;
}

short ExplodeSplineFourFaces(const kern::Body& body, std::vector<kern::BodyPtr>& out) {
  kern::BodyPtr spline;
  if (!kern::ConvertToSpline(body, spline).ok()) return 0;
  const std::vector<kern::Ref> faces = kern::Faces(*spline);
  if (faces.size() != 4) return 0;
  std::vector<kern::BodyPtr> made;
  for (const std::size_t index : {std::size_t{0}, std::size_t{2}}) {
    NurbSurfData record;
    ASurfClass carrier;
    if (!FaceToNurbData(faces[index], record, false, nullptr) || !NurbDataToSurfaceEntity(&record, &carrier))
      return 0;
    kern::BodyPtr sheet;
    if (!CopyAcisBody(&carrier, sheet)) return 0;
    AssignEntityIds(sheet.get(), 1);
    made.push_back(std::move(sheet));
  }
  for (kern::BodyPtr& sheet : made) out.push_back(std::move(sheet));
  return 1;
}
