#include "cad_entities/curves/ConstructionSurfaces.h"

#include <vector>

#include "acis/AcisReport.h"
#include "base/IString.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/SurfaceCovers.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"

namespace {

// The surface's input curves that are not deleted, from `first` on, at
// most `count` of them (all for a negative count).
zolList Inputs(ASurfClass* surface, int first = 0, int count = -1) {
  zolList inputs;
  EntData* parent = nullptr;
  int at = 0;
  for (int n = 1; LINK_GetPLink(surface->Links, LINK_PROFILE, n, &parent); ++n) {
    if (parent->Header.IsDeleted(1)) continue;
    if (at >= first && (count < 0 || at < first + count)) inputs.Add(parent);
    ++at;
  }
  return inputs;
}

int InputCount(ASurfClass* surface) { return Inputs(surface).Count(); }

bool Cover(ASurfClass* surface) {
  zolList curves = Inputs(surface);
  return CoverEntityWire(&curves, surface) == 1;
}

bool SkinSections(ASurfClass* surface) {
  zolList curves = Inputs(surface);
  return SkinCurveSections(&curves, surface) == 1;
}

bool SkinWires(ASurfClass* surface) {
  const int count = InputCount(surface);
  const int guides = surface->ShortParam[2];
  if (guides < 0 || guides > count) return false;
  zolList sections = Inputs(surface, 0, count - guides);
  zolList guideCurves = Inputs(surface, count - guides);
  return SkinSurfaceWires(&sections, guides > 0 ? &guideCurves : nullptr, surface, true) == 1;
}

bool SkinGroups(ASurfClass* surface) {
  zolList curves = Inputs(surface);
  return SkinWireGroups(&curves, surface) == 1;
}

bool Net(ASurfClass* surface) {
  const int count = InputCount(surface);
  const int uCount = surface->ShortParam[0];
  if (uCount < 1 || uCount >= count) return false;
  zolList u = Inputs(surface, 0, uCount);
  zolList v = Inputs(surface, uCount);
  return NetSurfaceFromCurves(&u, &v, surface, true) == 1;
}

bool Unavailable(ASurfClass* surface) {
  LocalString text(kRebuildUnavailableText);
  AcisReportOutcome(kern::Fail(kern::err::Failed), surface, text.c_str());
  return false;
}

}  // namespace

void InstallConstructionSurfaceBuilders() {
  SetSurfaceBuilder(SurfaceType::kCover, Cover);
  SetSurfaceBuilder(SurfaceType::kSkinSections, SkinSections);
  SetSurfaceBuilder(SurfaceType::kSkinWires, SkinWires);
  SetSurfaceBuilder(SurfaceType::kSkinGroups, SkinGroups);
  SetSurfaceBuilder(SurfaceType::kNet, Net);
  for (const std::uint8_t type : {15, 17, 23, 24, 26, 31, 56, 59, 61, 65}) SetSurfaceBuilder(type, Unavailable);
}
