/*
 * Turns one object at a time into curves, surfaces, meshes or solids. The ConvertEntityTo
 * functions choose a route by the object's kind, and the helpers behind them build the results
 * through the kernel and put them into the entity list. Results take the convert layer rule and
 * are recorded for undo, either here or through AddConvertedEntity. Sources are not deleted here:
 * a non-zero answer tells the caller that it may do so. The mesh route also shares its refinement
 * settings between calls and can show the body alone while asking for them.
 */
#include "dialogs/ConvertBodies.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisFacets.h"
#include "acis/FacetRefinement.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHelpers.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfacesFromBodies.h"
#include "dialogs/ConvertEntities.h"
#include "dialogs/zolMeshParamsDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "files/MeshExplode.h"
#include "kernel/Booleans.h"
#include "kernel/FacetBodies.h"
#include "math/Pt3DGeometry.h"
#include "math/dpt3d.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

FacetSettings gConvertMeshRefinement;
std::uint8_t gConvertMeshSettingsForAll = 0;

namespace {

constexpr std::uint32_t kOneLumpText = 2943, kTitleText = 2938;
constexpr std::uint8_t kTorusSubtypes[] = {150, 151, 152};
constexpr double kPlanarQuad = 1e-14;

bool ConvertBodiesIsBody(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

void RecordCreated(EntData* made) {
  if (gUndoRecorder) gUndoRecorder->RecordCreate(made, 0);
}

// Takes ownership in both cases: the list keeps the entity, or it is deleted here. After false the
// caller must not touch the pointer again.
bool AppendNew(EntData* made) {
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return false;
  }
  return true;
}

Pt3D ToPt(const DPt3D& p) { return Pt3D(p.x, p.y, p.z); }

kern::Pt ToKern(const Pt3D& p) { return {p.x, p.y, p.z}; }

// One planar surface through the corners, added; false when the kernel
// refuses them.
bool AddPlanarSurface(MeshClass* mesh, const std::vector<Pt3D>& corners) {
  std::vector<kern::Pt> points;
  for (const Pt3D& p : corners) points.push_back(ToKern(p));
  kern::BodyPtr sheet;
  // A refused polygon ends here with nothing added, so the mesh face simply yields no surface.
  if (!kern::PolygonSheet(points, sheet).ok() || !sheet) return false;
  std::vector<kern::BodyPtr> bodies;
  bodies.push_back(std::move(sheet));
  std::vector<std::unique_ptr<ASurfClass>> made;
  MakeSurfacesFromAcisEntities(mesh, bodies, made);
  bool added = false;
  for (std::unique_ptr<ASurfClass>& surface : made) {
    if (!surface) continue;
    CopyEntityData(mesh, surface.get());
    ApplyConvertLayer(mesh, surface.get());
    // Released before the append because AppendNew either hands the surface to the list or deletes
    // it; keeping the unique_ptr as owner would free it twice.
    ASurfClass* s = surface.release();
    if (!AppendNew(s)) continue;
    s->Draw(1);
    RecordCreated(s);
    added = true;
  }
  return added;
}

// The entities' no-draw flags while one entity is drawn alone.
std::vector<std::pair<EntData*, std::uint8_t>>& ParkedShown() {
  static std::vector<std::pair<EntData*, std::uint8_t>> parked;
  return parked;
}

void RedrawView() {
  if (globals && globals->CurDrawWindow >= 0) {
    Window::SetDrawPort(globals->CurDrawWindow, 0);
    InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
  }
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

}  // namespace

void RestoreDisplayFacets(EntData* entity) {
  // The facet list is freed before EnsureFacets, so facets made with a conversion's refinement do
  // not remain as the display facets.
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    solid->data.faceList.Free();
    solid->EnsureFacets();
  } else if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    surface->Facets.Free();
    surface->EnsureFacets();
  }
}

// Passes each item to AddConvertedEntity and then empties the list without deleting anything, so a
// caller's own clean-up loop cannot free an entity that was handed over.
std::int16_t AddConvertedEntities(EntData* source, zolList* list) {
  if (!list) return 0;
  for (int i = 0; i < list->Count(); ++i) AddConvertedEntity(source, static_cast<EntData*>(list->Get(i)), true);
  list->Clear();
  return 1;
}

std::int16_t BodyToCurveEntities(EntData* entity) {
  // The steps below add isolines first, then edges and silhouette outlines. The answer follows the
  // edge step alone, so isolines by themselves do not count as a conversion.
  if (!ConvertBodiesIsBody(entity)) return 0;
  short silhouettes = 0, u = 0, v = 0;
  entity->KernelDisplaySettings(&silhouettes, &u, &v);
  const bool fine = entity->WantsFineFacets();
  if (u > 0 || v > 0) {
    zolList isolines;
    if (EntityIsolinesToCurves(entity, u, v, &isolines)) AddConvertedEntities(entity, &isolines);
    // After a successful call the list is already empty and this loop does nothing. After a failed
    // one it deletes the curves that were left in the list.
    for (int i = 0; i < isolines.Count(); ++i) delete static_cast<EntData*>(isolines.Get(i));
  }
  zolList edges, outlines;
  Pt3D eye, target;
  const bool view = gCurView != nullptr;
  if (view) {
    eye = gCurView->eye;
    target = gCurView->target;
  }
  // Silhouettes depend on where the viewer stands, so without a current view none are requested
  // and eye, target and the outline list are passed as null.
  const std::uint8_t faces = view ? (fine ? SilhouetteFaces::kAll : SilhouetteFaces::kCurved) : SilhouetteFaces::kNone;
  const short done = EntityEdgesToCurves(entity, 1, faces, view ? &eye : nullptr, view ? &target : nullptr, &edges,
                                         view ? &outlines : nullptr);
  AddConvertedEntities(entity, &edges);
  AddConvertedEntities(entity, &outlines);
  return done ? 1 : 0;
}

std::int16_t ConvertEntityToCurves(EntData* entity) {
  if (!entity) return 0;
  if (ConvertBodiesIsBody(entity)) return BodyToCurveEntities(entity);
  if (entity->Header.Kind == EntKind::kText) return TextToCurveEntities(entity) > 0 ? 1 : 0;
  return 0;
}

std::int16_t MeshToPlanarSurfaces(EntData* entity) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh) return 0;
  const MeshData& d = mesh->Data;
  if (d.NumFaces <= 0 || d.NumVertices <= 0) return 0;
  bool any = false;
  // Checks the index before reading, so a face that refers to a vertex outside 0 to NumVertices -
  // 1 is skipped and the other faces are still converted.
  auto vertex = [&](int index, Pt3D* out) {
    if (index < 0 || index >= d.NumVertices) return false;
    *out = ToPt(d.Vertices[static_cast<std::size_t>(index)]);
    return true;
  };
  for (int f = 0; f < d.NumFaces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    // A negative fourth index marks a triangle; otherwise the face has four corners.
    const int corners = face.vertex[3] < 0 ? 3 : 4;
    Pt3D p[4];
    bool valid = true;
    for (int k = 0; k < corners && valid; ++k) valid = vertex(face.vertex[k], &p[k]);
    if (!valid) continue;
    if (corners == 3) {
      // The call stands left of || here and below so that it always runs; with any first, the
      // faces after the first success would be skipped.
      any = AddPlanarSurface(mesh, {p[0], p[1], p[2]}) || any;
    } else if (std::abs(Pt3DSignedPlaneDistance(p[3], p[1], p[0], p[2])) <= kPlanarQuad) {
      any = AddPlanarSurface(mesh, {p[0], p[1], p[2], p[3]}) || any;
    } else {
      // A quad that is not flat is split along the diagonal from corner 0 to corner 2. With
      // corners (0,0,0), (1,0,0), (1,1,0) and (0,1,0.1) the fourth lies 0.1 off the plane of the
      // others, far above 1e-14, so two triangles are made.
      any = AddPlanarSurface(mesh, {p[0], p[1], p[2]}) || any;
      any = AddPlanarSurface(mesh, {p[2], p[3], p[0]}) || any;
    }
  }
  return any ? 1 : 0;
}

std::int16_t BodyToSurfaces(EntData* entity) {
  if (!ConvertBodiesIsBody(entity)) return 0;
  // Solids with one of the three listed subtypes are exploded into sheets here and each surface is
  // added singly; the other bodies go through ExplodeToSurfaceEntities with the layer choice.
  const bool torus = entity->Header.Kind == EntKind::kSolid &&
                     std::find(std::begin(kTorusSubtypes), std::end(kTorusSubtypes), entity->Header.SubType) !=
                         std::end(kTorusSubtypes);
  if (!torus) return ExplodeToSurfaceEntities(entity, gConvertUseCurrentLayer);
  std::vector<kern::BodyPtr> sheets;
  if (!ExplodeToSheets(entity, sheets) || sheets.empty()) return 0;
  std::vector<std::unique_ptr<ASurfClass>> made;
  MakeSurfacesFromAcisEntities(entity, sheets, made);
  bool any = false;
  // A surface is released into AddConvertedEntity, and one success is enough for a non-zero
  // answer.
  for (std::unique_ptr<ASurfClass>& surface : made)
    if (surface) any = AddConvertedEntity(entity, surface.release(), true) || any;
  return any ? 1 : 0;
}

std::int16_t ConvertEntityToSurfaces(EntData* entity) {
  if (!entity) return 0;
  if (entity->Header.Kind == EntKind::kMesh) return MeshToPlanarSurfaces(entity);
  if (ConvertBodiesIsBody(entity)) return BodyToSurfaces(entity);
  return 0;
}

std::int16_t ExplodeMesh(EntData* entity) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh) return 0;
  if (mesh->Data.NumFaces < 2 && mesh->HasPoints()) return 0;
  // Must be read before the explode, since it marks where the new faces begin. It is null for an
  // empty list, and then every entity counts as new.
  EntData* last = gEntList ? gEntList->LastEntity() : nullptr;
  if (!ExplodeMeshToFaces(mesh)) return 0;
  // The faces appended after the mesh's last entity take the layer rule.
  bool after = last == nullptr;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (after && e) {
      ApplyConvertLayer(mesh, e);
      if (auto* one = dynamic_cast<MeshClass*>(e)) one->Data.ParamByte = mesh->Data.ParamByte;
    }
    // Set after the test above, so the former last entity is not itself treated as a new face.
    if (e == last) after = true;
  }
  mesh->Draw(0);
  return 1;
}

void IsolateEntityDisplay(std::int16_t restore, EntData* entity) {
  // Calls must come in pairs, 0 and then 1. A second isolating call in between would discard the
  // saved flags and store the already changed ones.
  auto& parked = ParkedShown();
  if (!restore) {
    parked.clear();
    // The drawing leaves out what it is told not to draw; the entities stay
    // shown, so that nothing else treats them as hidden meanwhile.
    for (EntListElement* el = gEntList ? gEntList->Head() : nullptr; el; el = el->Next())
      if (EntData* e = el->GetEnt(); e && e != entity) {
        // The old value is saved, not assumed to be 0, so an entity that was not drawn before
        // stays undrawn after the restore.
        parked.emplace_back(e, e->Header.NoDraw);
        e->Header.NoDraw = 1;
      }
  } else {
    for (auto& [e, noDraw] : parked) e->Header.NoDraw = noDraw;
    parked.clear();
  }
  RedrawView();
}

std::int16_t AskMeshParameters(EntData* entity, FacetSettings* refinement) {
  IsolateEntityDisplay(0, entity);
  // The dialog opens on the entity's own refinement.
  FacetSettings chosen;
  std::int16_t fine = 0;
  GetFacetRefinement(entity, &chosen, &fine);
  chosen.extra = 0;
  const bool ok = RunMeshParamsDlg(entity, chosen);
  if (ok && refinement) *refinement = chosen;
  IsolateEntityDisplay(1, entity);
  return ok ? 1 : 0;
}

std::int16_t BodyToMesh(EntData* entity, std::int16_t deleteFlag) {
  if (!ConvertBodiesIsBody(entity)) return 0;
  // Asked for each body unless the settings were accepted for the rest of the run. A cancel
  // returns before the undo call and the faceting, so the body is still untouched.
  if (!gConvertMeshSettingsForAll && !AskMeshParameters(entity, &gConvertMeshRefinement)) return 0;
  // Comes before FacetAcisEntity, which puts the conversion's facets on the body; SolidToMesh then
  // builds the mesh from that same body.
  entity->UndoAction(6, 0);
  int nodes = 0;
  FacetAcisEntity(entity, &gConvertMeshRefinement, 0, gConvertMeshRefinement.extra != 0 ? 1 : 0, &nodes);
  EntData* mesh = nullptr;
  const short made = SolidToMesh(entity, &mesh);
  // The body shows its own facets again, whether it stays or goes.
  if (!deleteFlag || !made) RestoreDisplayFacets(entity);
  if (!made || !mesh) return 0;
  return AddConvertedEntity(entity, mesh, true) ? 1 : 0;
}

std::int16_t ConvertEntityToMesh(EntData* entity, std::int16_t deleteFlag) {
  if (!entity) return 0;
  // A mesh that is already a mesh is split into single-face meshes instead; deleteFlag matters
  // only for bodies, where it decides whether the display facets are rebuilt.
  if (entity->Header.Kind == EntKind::kMesh) return ExplodeMesh(entity);
  if (ConvertBodiesIsBody(entity)) return BodyToMesh(entity, deleteFlag);
  return 0;
}

std::int16_t ConvertEntityToSolids(EntData* entity) {
  if (!entity) return 0;
  if (entity->Header.Kind == EntKind::kMesh) {
    EntData* solid = nullptr;
    const short built = SolidFromMesh(entity, &solid);
    if (!built || !solid) {
      // A failed build may still have set the pointer, so it is deleted here; deleting null does
      // nothing.
      delete solid;
      return 0;
    }
    entity->Draw(0);
    ApplyConvertLayer(entity, solid);
    if (!AppendNew(solid)) return 0;
    RecordCreated(solid);
    solid->Draw(1);
    return 1;
  }
  if (entity->Header.Kind != EntKind::kSolid) return 0;
  kern::BodyPtr copy;
  std::vector<kern::BodyPtr> lumps;
  // The lumps are split off a copy, so the source keeps its body if the conversion stops. A failed
  // copy leaves lumps empty and ends in the same message as a body of one lump.
  if (CopyAcisBody(entity, copy) && copy) kern::SeparateLumps(*copy, lumps);
  if (lumps.size() < 2) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kOneLumpText).c_str(), LanguageText(kTitleText).c_str());
    return 0;
  }
  for (kern::BodyPtr& lump : lumps) {
    auto* solid = new (std::nothrow) SolidClass;
    if (!solid) continue;
    solid->Header.SetSubType(kSolidSubtypeBodySolid);
    // release() gives the lump up to the new solid, which must have its body before Regenerate is
    // called and before it is appended and drawn.
    ReplaceAcisEntity(solid, lump.release(), 1);
    ApplyConvertLayer(entity, solid);
    solid->Regenerate();
    if (!AppendNew(solid)) continue;
    RecordCreated(solid);
    solid->Draw(1);
  }
  return 1;
}
