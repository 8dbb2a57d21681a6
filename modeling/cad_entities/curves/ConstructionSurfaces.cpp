#include "cad_entities/curves/ConstructionSurfaces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisDeform.h"
#include "acis/AcisReport.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/FourSidedFill.h"
#include "cad_entities/curves/HistoryRecords.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/OffsetSurfaces.h"
#include "cad_entities/curves/ProfileSections.h"
#include "cad_entities/curves/SurfaceCovers.h"
#include "cad_entities/curves/SurfaceLofts.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"

namespace {

// The surface's input curves that are not deleted, from `first` on, at
// most `count` of them (all for a negative count), linked by that kind.
zolList Inputs(ASurfClass* surface, int first = 0, int count = -1, std::uint8_t link = LINK_PROFILE) {
  zolList inputs;
  EntData* parent = nullptr;
  int at = 0;
  for (int n = 1; LINK_GetPLink(surface->Links, link, n, &parent); ++n) {
    if (parent->Header.IsDeleted(1)) continue;
    if (at >= first && (count < 0 || at < first + count)) inputs.Add(parent);
    ++at;
  }
  return inputs;
}

int InputCount(ASurfClass* surface) { return Inputs(surface).Count(); }

// A builder that reads every input curve.
template <auto Build>
bool FromAllInputs(ASurfClass* surface) {
  zolList curves = Inputs(surface);
  return Build(&curves, surface) == 1;
}

// A surface without inputs (one read from a file without its curves) keeps
// its body as any entity regenerates.
template <bool (*Build)(ASurfClass*)>
bool WhenInputs(ASurfClass* surface) {
  return InputCount(surface) == 0 ? surface->EntData::Regenerate() : Build(surface);
}

bool SkinWires(ASurfClass* surface) {
  const int count = InputCount(surface);
  const int guides = surface->Options[2];
  if (guides < 0 || guides > count) return false;
  zolList sections = Inputs(surface, 0, count - guides);
  zolList guideCurves = Inputs(surface, count - guides);
  if (guides == 0 && ProfilesCloseALoop(&sections)) return SECT_SurfaceThroughProfiles(&sections, surface) == 1;
  return SkinSurfaceWires(&sections, guides > 0 ? &guideCurves : nullptr, surface, true) == 1;
}

bool Net(ASurfClass* surface) {
  const int count = InputCount(surface);
  const int uCount = surface->Options[0];
  if (uCount < 1 || uCount >= count) return false;
  zolList u = Inputs(surface, 0, uCount);
  zolList v = Inputs(surface, uCount);
  return NetSurfaceFromCurves(&u, &v, surface, true) == 1;
}

bool FourSidedFill(ASurfClass* surface) {
  zolList inputs = Inputs(surface);
  return BuildFourSidedFill(surface, &inputs) == 1;
}

bool Loft(ASurfClass* surface) {
  zolList inputs = Inputs(surface, 0, -1, LINK_BLEND_SURF);
  if (inputs.Count() == 0) inputs = Inputs(surface);
  if (surface->IntParams[1] != 0) return LoftCurveSections(&inputs, surface) == 1;
  if (inputs.Count() != 2) {
    AcisReportOutcome(kern::Fail(kern::err::BadArgument), surface, nullptr);
    return false;
  }
  return LoftBetweenTwoEdges(static_cast<EntData*>(inputs.Get(0)), static_cast<EntData*>(inputs.Get(1)), surface) == 1;
}

bool PointLoft(ASurfClass* surface) {
  zolList inputs = Inputs(surface);
  return LoftEdgesToPoint(surface, &inputs) == 1;
}

// The first input is the source whose faces are offset.
bool Offset(ASurfClass* surface) {
  zolList inputs = Inputs(surface, 0, 1);
  return OffsetSurfaceFaces(static_cast<EntData*>(inputs.Get(0)), surface) == 1;
}

bool HasLoftInputs(ASurfClass* surface) {
  return InputCount(surface) > 0 || Inputs(surface, 0, -1, LINK_BLEND_SURF).Count() > 0;
}

template <bool (*Build)(ASurfClass*)>
bool WhenLoftInputs(ASurfClass* surface) {
  return HasLoftInputs(surface) ? Build(surface) : surface->EntData::Regenerate();
}

// The first face of the source deformed by the surface's settings: the
// mode in Options[0], the held boundary in Options[1], the pressure in
// RealParams[0], the refinement level in RealParams[5]; the loads are the
// further deformation inputs. A surface without its source (read from a
// file without it) keeps its body.
bool Deformed(ASurfClass* surface) {
  zolList source = Inputs(surface, 0, 1, LINK_SOLID_DEFORM);
  if (source.Count() == 0) return surface->EntData::Regenerate();
  zolList loads = Inputs(surface, 1, -1, LINK_SOLID_DEFORM);
  DeformRequest request;
  request.mode = surface->Options[0];
  request.fixBoundary = surface->Options[1] != 0;
  request.pressure = surface->RealParams[0];
  const double level = surface->RealParams[5];
  request.level = std::isfinite(level) ? static_cast<std::int16_t>(std::clamp(level, 0.0, 1000.0)) : 0;
  return DeformEntityFace(static_cast<EntData*>(source.Get(0)), surface, &loads, request) == 1;
}

}  // namespace

void InstallConstructionSurfaceBuilders() {
  SetSurfaceBuilder(ASURF_NSIDED, WhenInputs<FromAllInputs<CoverEntityWire>>);
  SetSurfaceBuilder(ASURF_RULED, WhenInputs<FromAllInputs<SkinCurveSections>>);
  SetSurfaceBuilder(ASURF_SKIN, WhenInputs<SkinWires>);
  SetSurfaceBuilder(ASURF_BRANCHED, WhenInputs<FromAllInputs<SkinWireGroups>>);
  SetSurfaceBuilder(ASURF_NET, WhenInputs<Net>);
  SetSurfaceBuilder(ASURF_BLEND, WhenLoftInputs<Loft>);
  SetSurfaceBuilder(ASURF_LAW_COVER, WhenInputs<PointLoft>);
  SetSurfaceBuilder(ASURF_DEFORM, Deformed);
  SetSurfaceBuilder(ASURF_TANGENT_COVER, WhenInputs<FourSidedFill>);
  SetSurfaceBuilder(ASURF_OFFSET, WhenInputs<Offset>);
  SetSurfaceBuilder(ASURF_PROJECTION, RebuildProjectionRecord);
  SetSurfaceBuilder(ASURF_TRIM, RebuildTrimRecord);
}
