/*
 * Rebuilds surfaces whose bodies are derived from other entities. Each builder gathers its inputs
 * through the surface's links and passes the surface itself to the kernel call as the place for
 * the result. The builders are local to this file and are reached only through the table that
 * InstallCombinationSurfaceBuilders fills by surface subtype, so that function has to run before
 * such a surface can be rebuilt here. The clip builder is the exception: besides its linked plane
 * it reads the visible solids of the current entity list.
 */
#include "cad_entities/curves/CombinationSurfaces.h"

#include <cmath>
#include <limits>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/AcisWarps.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/EntityBooleans.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/curves/SurfaceBuilderChain.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"

namespace {

// Null past the end lets a caller test one pointer instead of the count; a negative index is not
// caught.
EntData* At(zolList& list, int i) { return i < list.Count() ? static_cast<EntData*>(list.Get(i)) : nullptr; }

// The operation is a template argument so that each instance is a plain function of the one
// signature SetSurfaceBuilder takes.
template <short Operation>
bool BuildBoolean(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SURFACE_BOOLEAN);
  if (inputs.Count() < 2) return false;
  return AcisBooleanEntities(At(inputs, 0), At(inputs, 1), Operation, surface) == 1;
}

// One input is enough for a join; an empty list fails before any stitching is tried.
bool BuildJoin(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SURFACE_JOIN);
  return inputs.Count() > 0 && StitchSurfaceList(&inputs, surface) > 0;
}

// Any link to a source, deleted or not: only a face copy that has lost its
// source altogether stops following it.
EntData* FaceSource(ASurfClass* surface) {
  EntData* source = nullptr;
  // A copy link wins over a profile link when the surface has both.
  if (LINK_GetPLink(surface->Links, LINK_COPY, 1, &source) && source) return source;
  if (LINK_GetPLink(surface->Links, LINK_PROFILE, 1, &source) && source) return source;
  return nullptr;
}

// A face that is no longer there is tried again as the source's first
// face; when that fails too the copy keeps its body and fails.
bool BuildFaceCopy(ASurfClass* surface) {
  EntData* source = FaceSource(surface);
  if (!source) {
    // With the subtype changed, the table no longer leads this surface to BuildFaceCopy.
    surface->Header.SetSubType(ASURF_DETACHED_FACE);
    return false;
  }
  // A deleted source fails without changing the subtype, so the copy follows it again if the
  // source comes back.
  if (source->Header.IsDeleted(255)) return false;
  const int face = surface->IntParams[0];
  // IntParams[0] is not rewritten here when the fallback is used, so the next rebuild tries the
  // stored face again first.
  if (ExtractFaceSheet(source, &face, surface)) return true;
  const int first = -1;
  return ExtractFaceSheet(source, &first, surface) == 1;
}

bool BuildBend(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SOLID_BEND);
  // At gives null when there are fewer than two inputs, so this test also covers a missing solid.
  EntData* axis = At(inputs, 1);
  if (!axis || axis->GetNumDefPoints() < 2) return false;
  Pt3D from, to;
  axis->GetPts(&from, 0);
  axis->GetPts(&to, 1);
  // The axis keeps the length of the segment: points (0,0,0) and (0,0,5) give (0,0,5), not a unit
  // vector. Axis and root are stored before the kernel call, so they follow the second input even
  // when the bend fails.
  surface->XAxis = {to.x - from.x, to.y - from.y, to.z - from.z};
  // A surface without points gets one first, so that SetPts has a point 0 to overwrite.
  if (surface->GetNumDefPoints() < 1) surface->AssignPoints(&from, 1);
  surface->SetPts(0, from);
  AcisBendParams params;
  params.root = from;
  params.neutralAxis = surface->XAxis;
  params.direction = surface->YAxis;
  params.radius = surface->RealParams[0];
  params.degrees = surface->RealParams[1];
  params.option = surface->Options[0];
  return AcisBendSolid(At(inputs, 0), surface, params) == 1;
}

bool BuildBendToCurve(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SOLID_BEND);
  // The four points belong to the surface itself and are never derived from the inputs.
  if (inputs.Count() < 2 || surface->GetNumDefPoints() < 4) return false;
  Pt3D points[4];
  for (int i = 0; i < 4; ++i) surface->GetPts(&points[i], i);
  return AcisBendToCurve(At(inputs, 0), At(inputs, 1), surface, points) == 1;
}

// The section is rebuilt quietly: kernel reports are off until it returns.
class QuietKernel {
 public:
  QuietKernel() { AcisSetErrorReporting(0); }
  // Runs on each return path of the scope. It switches reporting on rather than back to its
  // earlier state, so an inner guard would end the silence of an outer one.
  ~QuietKernel() { AcisSetErrorReporting(1); }
  QuietKernel(const QuietKernel&) = delete;
  QuietKernel& operator=(const QuietKernel&) = delete;
};

// The solid's section by the plane as a flat region; null when the plane
// misses it or the curves close no region.
std::unique_ptr<ASurfClass> SectionRegion(EntData* solid, const Pt3D& origin, const Pt3D& normal) {
  zolList curves;
  SliceEntityByPlane(solid, origin, normal, 0.001, &curves);
  std::unique_ptr<ASurfClass> region;
  if (curves.Count() > 0) {
    region = std::make_unique<ASurfClass>();
    // A region counts only when the curves were ordered into one and it really holds a body.
    if (CurveChain::Order(&curves, region.get(), nullptr, 0) != 1 || !GetAcisEntity(region.get())) region.reset();
  }
  // The list holds plain pointers to the section curves, so they are deleted here, whether or not
  // a region came out and only after the ordering has used them.
  for (int i = 0; i < curves.Count(); ++i) delete static_cast<EntData*>(curves.Get(i));
  return region;
}

bool BuildClip(ASurfClass* surface) {
  const QuietKernel quiet;
  EntData* plane = nullptr;
  // These two tests return before the release below, which is how a surface without a usable plane
  // keeps its body.
  if (!LINK_GetPLink(surface->Links, LINK_SURFACE_CLIP, 1, &plane) || !plane) return true;
  const SurfClass* clip = AsClipPlaneSurface(plane);
  if (!clip || plane->GetNumDefPoints() < 1) return true;
  // From here on the old section is gone, so a plane that meets no solid leaves the surface
  // without a body.
  ReleaseAcisEntity(surface);
  if (!clip->ClipOn || plane->Header.IsDeleted(255) || !gEntList) return true;
  Pt3D origin;
  plane->GetPts(&origin, 0);
  bool first = true;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* solid = e->GetEnt();
    if (!solid || !solid->Header.IsType(EntKind::kSolid) || !solid->IsVisible()) continue;
    std::unique_ptr<ASurfClass> region = SectionRegion(solid, origin, clip->Normal);
    if (!region) continue;
    if (first) {
      // The first solid that yields a region gives the surface its entity data, render properties
      // and starting body. If the plane misses solid A but cuts B and C, B sets the look and C is
      // united into it.
      CopyEntityData(solid, surface);
      CopyRenderProps(solid, surface, 0);
      CopyAcisEntity(region.get(), surface, 1);
      first = false;
    } else {
      AcisBooleanEntities(surface, region.get(), RegionBoolean::kUnite, surface);
    }
  }
  return true;
}

}  // namespace

void InstallCombinationSurfaceBuilders() {
  SetSurfaceBuilder(ASURF_UNION, BuildBoolean<RegionBoolean::kUnite>);
  SetSurfaceBuilder(ASURF_SUBTRACT, BuildBoolean<RegionBoolean::kSubtract>);
  SetSurfaceBuilder(ASURF_INTERSECT, BuildBoolean<RegionBoolean::kIntersect>);
  SetSurfaceBuilder(ASURF_JOIN, BuildJoin);
  SetSurfaceBuilder(ASURF_FACE_COPY, BuildFaceCopy);
  SetSurfaceBuilder(ASURF_BEND, BuildBend);
  SetSurfaceBuilder(ASURF_BEND_TO_CURVE, BuildBendToCurve);
  SetSurfaceBuilder(ASURF_CLIP, BuildClip);
}
