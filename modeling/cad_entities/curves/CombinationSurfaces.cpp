#include "cad_entities/curves/CombinationSurfaces.h"

#include <cmath>
#include <limits>

#include "acis/AcisBinding.h"
#include "acis/AcisWarps.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/EntityBooleans.h"
#include "cad_entities/curves/SurfaceBuilderChain.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"

namespace {

EntData* At(zolList& list, int i) { return i < list.Count() ? static_cast<EntData*>(list.Get(i)) : nullptr; }

template <short Operation>
bool Boolean(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SURFACE_BOOLEAN);
  if (inputs.Count() < 2) return false;
  return AcisBooleanEntities(At(inputs, 0), At(inputs, 1), Operation, surface) == 1;
}

bool Join(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SURFACE_JOIN);
  return inputs.Count() > 0 && StitchSurfaceList(&inputs, surface) > 0;
}

// Any link to a source, deleted or not: only a face copy that has lost its
// source altogether stops following it.
EntData* FaceSource(ASurfClass* surface) {
  EntData* source = nullptr;
  if (LINK_GetPLink(surface->Links, LINK_COPY, 1, &source) && source) return source;
  if (LINK_GetPLink(surface->Links, LINK_PROFILE, 1, &source) && source) return source;
  return nullptr;
}

// A face that is no longer there is tried again as the source's first
// face; when that fails too the copy keeps its body and fails.
bool FaceCopy(ASurfClass* surface) {
  EntData* source = FaceSource(surface);
  if (!source) {
    surface->Header.SetSubType(ASurfClass::kDetachedFaceType);
    return false;
  }
  if (source->Header.IsDeleted(255)) return false;
  const int face = surface->IntParams[0];
  if (ExtractFaceSheet(source, &face, surface)) return true;
  const int first = -1;
  return ExtractFaceSheet(source, &first, surface) == 1;
}

bool Bend(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SOLID_BEND);
  EntData* axis = At(inputs, 1);
  if (!axis || axis->GetNumDefPoints() < 2) return false;
  Pt3D from, to;
  axis->GetPts(&from, 0);
  axis->GetPts(&to, 1);
  surface->XAxis = {to.x - from.x, to.y - from.y, to.z - from.z};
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

bool BendToCurve(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, LINK_SOLID_BEND);
  if (inputs.Count() < 2 || surface->GetNumDefPoints() < 4) return false;
  Pt3D points[4];
  for (int i = 0; i < 4; ++i) surface->GetPts(&points[i], i);
  return AcisBendToCurve(At(inputs, 0), At(inputs, 1), surface, points) == 1;
}

}  // namespace

void InstallCombinationSurfaceBuilders() {
  SetSurfaceBuilder(CombinationType::kUnion, Boolean<RegionBoolean::kUnite>);
  SetSurfaceBuilder(CombinationType::kSubtract, Boolean<RegionBoolean::kSubtract>);
  SetSurfaceBuilder(CombinationType::kIntersect, Boolean<RegionBoolean::kIntersect>);
  SetSurfaceBuilder(CombinationType::kJoin, Join);
  SetSurfaceBuilder(CombinationType::kFaceCopy, FaceCopy);
  SetSurfaceBuilder(CombinationType::kBend, Bend);
  SetSurfaceBuilder(CombinationType::kBendToCurve, BendToCurve);
}
