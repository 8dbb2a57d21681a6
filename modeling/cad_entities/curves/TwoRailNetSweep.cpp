/*
 * Turns two rails and a profile into the surface's body. A straight profile goes directly to a
 * skin over the rails; any other is sampled into a SectionFamily first, and whether the profile
 * closes on itself decides both the sampling mode and the kernel construction that takes the
 * sections. The family frees its section set when it goes out of scope, so it stays alive until
 * the kernel calls have returned.
 */
#include "cad_entities/curves/TwoRailNetSweep.h"

#include <memory>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr double kTwoRailNetSweepClosedGap = 0.001;
constexpr int kOpenSectionCount = 10;
constexpr int kMidPointRoom = 100;

bool ProfileIsClosed(EntData* profile) {
  Pt3D start, end, tangent;
  return CurveClass::Evaluate(profile, 0, 2, &start, &tangent) && CurveClass::Evaluate(profile, 1, 2, &end, &tangent) &&
         Pt3DDistance(start, end) < kTwoRailNetSweepClosedGap;
}

// The family, built when it holds at least two sections.
struct SectionFamily {
  SectionSet set;
  zolList sections;
  std::vector<Pt3D> mids;
  bool hasPoint = false;
  ~SectionFamily() { FreeSectionSet(&set); }
};

bool TwoRailNetSweepSampleFamily(ASurfClass* surface, bool closed, SectionFamily* family) {
  family->set.fixedMode = closed ? 0 : 1;
  family->set.fixedCount = closed ? 0 : kOpenSectionCount;
  if (!BuildSectionSet(surface, &family->set) || family->set.count < 2) return false;
  for (int i = 0; i < family->set.count; ++i) {
    EntData* section = family->set.sections[i];
    family->sections.Add(section);
    Pt3D mid, tangent;
    if (section->Header.Kind == EntKind::kPoint) {
      family->hasPoint = true;
      if (section->NumDefPts > 0) section->GetPts(&mid, 0);
    } else if (!CurveClass::Evaluate(section, 0.5, 2, &mid, &tangent)) {
      // The section stays in the list without a mid point, so mids can be shorter than sections.
      continue;
    }
    if (static_cast<int>(family->mids.size()) < kMidPointRoom) family->mids.push_back(mid);
  }
  return true;
}

bool NetThroughMidPoints(EntData* rail1, EntData* rail2, ASurfClass* surface, SectionFamily* family) {
  BSplClass* fitted = nullptr;
  if (BSplClass::ToBSpline(family->mids.data(), static_cast<int>(family->mids.size()), &fitted) != 1) return false;
  // Both net attempts below reach this curve through the list, so it must live until the function
  // returns.
  const std::unique_ptr<BSplClass> spline(fitted);
  zolList first;
  first.Add(rail1);
  first.Add(spline.get());
  first.Add(rail2);
  surface->RealParams[2] = 1.0;
  if (NetSurfaceFromCurves(&first, &family->sections, surface, false)) return true;
  // The second attempt keeps the same three lengthwise curves but crosses them with just the first
  // and last section: eleven sections shrink to two.
  zolList ends;
  ends.Add(family->sections.Get(0));
  ends.Add(family->sections.Get(family->sections.Count() - 1));
  return NetSurfaceFromCurves(&first, &ends, surface, true) != 0;
}

}  // namespace

bool BuildTwoRailNetSweep(ASurfClass* surface) {
  if (!surface) return false;
  EntData* inputs[3] = {};
  for (int i = 0; i < 3; ++i)
    if (!LINK_GetPLink(surface->Links, LINK_SWEEP_SURF, i + 1, &inputs[i])) return false;
  zolList rails;
  rails.Add(inputs[0]);
  rails.Add(inputs[1]);
  if (inputs[2]->Header.Kind == EntKind::kLine) return SkinSurfaceWires(&rails, nullptr, surface, true) != 0;
  const bool closed = ProfileIsClosed(inputs[2]);
  SectionFamily family;
  if (!TwoRailNetSweepSampleFamily(surface, closed, &family)) return false;
  if (!closed) return NetThroughMidPoints(inputs[0], inputs[1], surface, &family);
  // A point among the sections skips the guided skin altogether; otherwise the unguided one runs
  // after the guided one has failed.
  if (!family.hasPoint && SkinSurfaceWires(&family.sections, &rails, surface, false)) return true;
  return SkinSurfaceWires(&family.sections, nullptr, surface, true) != 0;
}
