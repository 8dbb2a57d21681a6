#include "cad_entities/solids/SolidTwoBodyFillet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kFilletLink = 53;

kern::Outcome Unavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

bool IsSolid(EntData* entity) { return entity && entity->Header.IsType(EntKind::kSolid); }

}  // namespace

bool TwoFaceFilletParentsFit(const SolidClass* feature) {
  EntData* first = nullptr;
  EntData* second = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, kFilletLink, 1, &first) || !first) return false;
  LINK_GetPLink(feature->Links, kFilletLink, 2, &second);
  return IsSolid(first) && (!second || IsSolid(second));
}

kern::Outcome TwoFaceFillet(SolidClass* feature, kern::BodyPtr& body) {
  EntData* first = nullptr;
  EntData* second = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, kFilletLink, 1, &first) || !first) return AcisFailure();
  LINK_GetPLink(feature->Links, kFilletLink, 2, &second);
  if (!TwoFaceFilletParentsFit(feature)) return Unavailable(kTwoParentSurfaceText);

  kern::BodyPtr joined;
  if (!CopyAcisBody(first, joined)) return AcisFailure();
  if (second && second != first) {
    kern::BodyPtr other;
    if (!CopyAcisBody(second, other)) return AcisFailure();
    const kern::Outcome outcome = kern::Unite(*other, *joined);
    if (AcisInterrupted(outcome)) return outcome;
    if (!outcome.ok()) return Unavailable(kTwoParentJoinText);
  }

  const kern::Ref face1 = FindFaceById(joined.get(), feature->data.auxIndex, true);
  const kern::Ref face2 = FindFaceById(joined.get(), feature->data.auxValue, true);
  if (face1.IsNull() || face2.IsNull() || face1 == face2) return Unavailable(kTwoParentFaceGoneText);
  // The edges the two faces share: after the join, where they cross.
  const std::vector<kern::Ref> around = kern::FaceEdges(face2);
  std::vector<kern::FilletEdge> specs;
  const double radius = std::fabs(feature->data.params[0]);
  for (const kern::Ref& edge : kern::FaceEdges(face1))
    if (std::find(around.begin(), around.end(), edge) != around.end()) specs.push_back({edge, radius, radius});
  if (specs.empty()) return Unavailable(kTwoParentFacesApartText);

  kern::BodyPtr result;
  const kern::Outcome outcome = kern::Fillet(*joined, specs, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}
