/*
 * Sets up a kernel surface from the display preferences and work plane, frees what was made from
 * its body, and answers questions about its extents, display settings and flatness. The data form
 * a chain: facets come from the body, and shaded arrays, analysis values and the render primitive
 * come from the facets. FreeRenderCaches drops only the last stage, while FreeData calls it and
 * then clears the facets, display points and source marks too. The body itself outlives both and
 * goes only with the entity.
 */
#include "cad_entities/surfaces/ASurfClass.h"

#include <new>

#include "acis/AcisBinding.h"
#include "acis/AcisDraw.h"
#include "acis/AcisTransforms.h"
#include "acis/SurfaceOps.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/surfaces/FilletSurface.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/Body.h"
#include "kernel/FaceQueries.h"
#include "preferences/DisplayPrefs.h"
#include "cad_entities/core/CurveClass.h"

ASurfClass::ASurfClass() {
  Header.SetKind(EntKind::kKernelSurface);
  Header.Pen.SetValue2(0);
  Header.Pen.SetValue3(0);
  if (gDisplayPrefs) {
    const zolDisplayPrefsGroup::KindRecord& prefs = gDisplayPrefs->Record(EntKind::kKernelSurface, Header.SubType);
    IsoU = prefs.isoU;
    IsoV = prefs.isoV;
    Silhouette = prefs.silhouette;
    Header.DisplayLevel = static_cast<std::uint8_t>(prefs.resolution);
    ExtraFlag = gDisplayPrefs->IsTransparentByDefault(EntKind::kKernelSurface) ? 1 : 0;
  }
  if (gWorkPlane) {
    XAxis = gWorkPlane->GetXAxis();
    YAxis = gWorkPlane->GetYAxis();
  }
}

namespace {

constexpr int kPlanarGrid = 10;
constexpr double kPlanarDot = 0.999;

// Lets code below the class make entities of its kind.
const bool kRegistered = RegisterEntityClass(EntKind::kKernelSurface, []() -> EntData* { return new (std::nothrow) ASurfClass; });

}  // namespace

ASurfClass::~ASurfClass() {
  // Derived data goes first, while the body it was made from still exists.
  FreeData();
  kern::BodyPtr owned(Body);
  Body = nullptr;
}

void ASurfClass::SetRegionRebuild(RegionRebuild rebuild) { SetSurfaceBuilder(ASURF_PROFILE, rebuild); }

bool IsSheetTurnedOver(const EntData* entity) {
  const auto* surface = dynamic_cast<const ASurfClass*>(entity);
  return surface && surface->Reversed != 0;
}

// Compares directions only, so a gently curved sheet passes as well. The dot product is signed: a
// normal pointing the opposite way fails.
short IsPlanarSurfaceEntity(EntData* surface) {
  Pt3D centre, normal;
  if (!EvaluateSurfaceEntity(surface, 0.5, 0.5, &centre, &normal, 1)) return 0;
  for (int i = 0; i < kPlanarGrid; ++i)
    for (int j = 0; j < kPlanarGrid; ++j) {
      Pt3D p, n;
      // Dividing by 9 makes the ten samples run from 0 to 1 inclusive, so the borders of the face
      // are tested too.
      const double u = i / static_cast<double>(kPlanarGrid - 1), v = j / static_cast<double>(kPlanarGrid - 1);
      if (!EvaluateSurfaceEntity(surface, u, v, &p, &n, 1) || Pt3DDot(n, normal) < kPlanarDot) return 0;
    }
  return 1;
}

void ASurfClass::FreeRenderCaches() {
  LiPrimitiveDestroyChecked(&RenderPrimitive);
  ShadedFacetArrays.Free();
  // Analysis values belong to the facets they were found on; a new mesh of
  // the same size must not show them.
  Shade.FreeCaches();
}

void ASurfClass::FreeData() {
  FreeRenderCaches();
  Facets.Free();
  AssignDisplayPoints(nullptr, 0, 0);
  // The edge curves are made again from the next body asked of them.
  EdgeCurvesSource = {};
  // An empty state has a null body, so it cannot match that of an existing body.
  DisplaySource = {};
}

short ASurfClass::StartFaceFacets(int faceId, int vertices, int facets, int normals) {
  // These arrays were built from the facets about to change.
  ShadedFacetArrays.Free();
  return Facets.StartFaceFacets(faceId, vertices, facets, normals) ? 1 : 0;
}

bool ASurfClass::KernelDisplaySettings(short* silhouetteMode, short* uCount, short* vCount) const {
  // A stored 102 yields mode 2; the hundred is the fine-faceting flag.
  if (silhouetteMode) *silhouetteMode = static_cast<short>(Silhouette % 100);
  if (uCount) *uCount = IsoU;
  if (vCount) *vCount = IsoV;
  return true;
}

void ASurfClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (AwaitsRebuild) EnsureBodyRebuilt();
  if (!AddAcisEntityBounds(this, flags, min, max)) EntData::GetExtents(flags, min, max);
}

void ASurfClass::ReverseDirection() {
  // The mark toggles even without a body, so that a later build can apply it.
  Reversed = Reversed ? 0 : 1;
  if (Body) kern::Reverse(*Body);
}
