#include "cad_entities/curves/SectionBuilders.h"

#include "base/zolList.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ConicSections.h"
#include "cad_entities/curves/RailStations.h"
#include "cad_entities/curves/RevolutionSweepSections.h"
#include "cad_entities/curves/TwoRailNetSweep.h"
#include "cad_entities/curves/TwoRailSections.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

using SectionBuilder = bool (*)(ASurfClass* surface, SectionSet* set);

struct BuilderEntry {
  std::uint8_t type;
  SectionBuilder build;
};

// The types built from section families.
constexpr BuilderEntry kBuilders[] = {
    {ASURF_POLY_SWEEP5, BuildRhoConicSections},
    {ASURF_POLY_SWEEP5A, BuildShoulderConicSections},
    {ASURF_SWEPT3, BuildTwoRailSections},
    {ASURF_RAIL_REVOLUTION, BuildRevolutionSections},
    {ASURF_POLY_SWEEP4, BuildFrameConicSections},
    {ASURF_PATH_SWEEP, BuildSweepSections},
    {ASURF_POLY_SWEEP4P, BuildEdgeBlendSections},
    {ASURF_POLY_SWEEP6, BuildCurveBlendSections},
    {ASURF_HOLDLINE_SWEEP, BuildHoldLineSections},
    {ASURF_POLY_SWEEP4B, BuildRuledRailSections},
};

}  // namespace

bool FetchSectionInputs(ASurfClass* surface, std::uint8_t linkKind, int count, SectionContext* context) {
  for (int i = 0; i < count; ++i)
    if (!LINK_GetPLink(surface->Links, linkKind, i + 1, &context->inputs[i]) || !context->inputs[i]) return false;
  return true;
}

void SampleWith(SectionSet* set, SectionContext* context, SectionGenerator generator) {
  set->context = context;
  set->generator = generator;
  SampleSections(set);
  FreeSectionRails(set);
  set->context = nullptr;
}

double SectionTolerance(EntData* surface) {
  auto* construction = dynamic_cast<ASurfClass*>(surface);
  if (construction && construction->RealParams[6] >= 0.00001) return construction->RealParams[6];
  return kDefaultSectionTolerance;
}

bool BuildSectionSet(ASurfClass* surface, SectionSet* set) {
  if (!set) return false;
  set->count = 0;
  if (!surface) return false;
  bool built = true;
  for (const BuilderEntry& entry : kBuilders)
    if (entry.type == surface->Header.IsSubType(255)) built = entry.build(surface, set);
  for (int i = 0; i < set->count; ++i) set->sections[i]->Header.Member = 1;
  return built;
}

bool BuildSweep(ASurfClass* surface) {
  if (!surface) return false;
  const std::int16_t way = surface->Options[0];
  if (surface->Header.SubType == ASURF_SWEPT3 && way == 1) return BuildTwoRailNetSweep(surface);
  if (surface->Header.SubType == ASURF_SWEPT3 && way == kRailStationWay) return BuildRailStationSweep(surface);
  SectionSet set;
  if (!BuildSectionSet(surface, &set) || set.count < 2) {
    FreeSectionSet(&set);
    return false;
  }
  zolList sections;
  for (int i = 0; i < set.count; ++i) sections.Add(set.sections[i]);
  const bool skinned = SkinSurfaceWires(&sections, nullptr, surface, true) != 0;
  FreeSectionSet(&set);
  return skinned;
}

void InstallSectionSweepBuilders(void (*install)(std::uint8_t type, bool (*builder)(ASurfClass* surface))) {
  for (const BuilderEntry& entry : kBuilders) install(entry.type, BuildSweep);
}
