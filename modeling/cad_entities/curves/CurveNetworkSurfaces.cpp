/*
 * Connects five surface types to builders that make the surface from the curves linked to it.
 * InstallCurveNetworkSurfaceBuilders registers one FromLinked instance per type; when run, it
 * gathers the live parents of its link kind and passes them to the matching Build function. Those
 * functions check the number of curves first and report success as true.
 */
#include "cad_entities/curves/CurveNetworkSurfaces.h"

#include <algorithm>

#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/SurfaceBuilderChain.h"
#include "cad_entities/curves/SurfaceCovers.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

// The surface's option words (the construction data's small numbers).
std::int16_t Option(const ASurfClass* surface, std::size_t i) { return surface->Options[i]; }

// Takes the half-open range from first up to but not including end, in list order; equal bounds
// give an empty list.
zolList Range(zolList& list, int first, int end) {
  zolList part;
  for (int i = first; i < end; ++i) part.Add(list.Get(i));
  return part;
}

bool BuildRuled(ASurfClass* surface, zolList& curves) {
  return curves.Count() >= 2 && RuledSurfaceFromCurves(&curves, surface) == 1;
}

bool BuildSkin(ASurfClass* surface, zolList& sections) {
  zolList guides = LiveParents(surface, LINK_SURFACE_GUIDECURVE);
  const std::int16_t closure = Option(surface, 1);
  // The repeat comes before the count test, so the closing section is included in the count. An
  // empty list is left alone because it has no first entry to repeat.
  if (closure == kSkinRepeatFirst && sections.Count() > 0) sections.Add(sections.Get(0));
  if (sections.Count() < 2) return false;
  zolList* guideList = guides.Count() > 0 ? &guides : nullptr;
  // With the first section repeated, the plain skin through the list is
  // already closed.
  if (closure != kSkinForceGuided && !guideList && closure == kSkinRepeatFirst)
    return SkinSurfaceWires(&sections, nullptr, surface, true) == 1;
  return SkinSurfaceWires(&sections, guideList, surface, true) == 1;
}

bool BuildNSided(ASurfClass* surface, zolList& curves) { return CoverEntityWire(&curves, surface) == 1; }

bool BuildBranched(ASurfClass* surface, zolList& curves) {
  return curves.Count() >= 3 && SkinWireGroups(&curves, surface) == 1;
}

bool BuildNet(ASurfClass* surface, zolList& curves) {
  // Option 0 says how many leading curves run in the u direction. With 3 and five curves, u gets
  // the first three and v the last two. The value is clamped to the list, so 9 leaves v empty and
  // a negative value leaves u empty, and both are refused below.
  const int split = std::max(0, std::min<int>(Option(surface, 0), curves.Count()));
  zolList u = Range(curves, 0, split);
  zolList v = Range(curves, split, curves.Count());
  return u.Count() >= 2 && v.Count() >= 2 && NetSurfaceFromCurves(&u, &v, surface, true) == 1;
}

template <std::uint8_t Type, std::uint8_t Kind, bool (*Build)(ASurfClass*, zolList&)>
bool FromLinked(ASurfClass* surface) {
  zolList inputs = LiveParents(surface, Kind);
  // Once any linked curve exists, the result of Build is final: a failed build does not go on to
  // the fallback.
  if (inputs.Count() > 0) return Build(surface, inputs);
  return BuildWithFallback(Type, surface);
}

}  // namespace

void InstallCurveNetworkSurfaceBuilders(SurfaceBuilder (*current)(std::uint8_t type),
                                        void (*install)(std::uint8_t type, SurfaceBuilder builder)) {
  const auto put = [&](std::uint8_t type, SurfaceBuilder builder) {
    ChainSurfaceBuilder(type, builder, current, install);
  };
  // The type is given twice in each call and both must agree: the argument chooses where the
  // builder is installed, the template parameter which fallback it uses.
  put(ASURF_RULED, FromLinked<ASURF_RULED, LINK_RULED_SURF, BuildRuled>);
  put(ASURF_SKIN, FromLinked<ASURF_SKIN, LINK_SURFACE_SKIN, BuildSkin>);
  put(ASURF_NSIDED, FromLinked<ASURF_NSIDED, LINK_COONS_SURF, BuildNSided>);
  put(ASURF_BRANCHED, FromLinked<ASURF_BRANCHED, LINK_BRANCHED_SURF, BuildBranched>);
  put(ASURF_NET, FromLinked<ASURF_NET, LINK_SURFACE_NET, BuildNet>);
}
