/*
 * Rebuilds a solid's body from the entities linked to it, either by skinning through section
 * profiles or by lofting between faces of two sources. The numbered links of one kind become an
 * ordered list, and the settings in SolidData are translated into a SkinRequest or passed straight
 * to the face loft. Both entries end in an Acis call that is given the target solid, and
 * RebuildSkin may change a stored setting on the way.
 */
#include "cad_entities/solids/SolidSkins.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "acis/SkinProfiles.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"

namespace {

constexpr double kDraftOffset = 360;
constexpr double kDraftInForce = 180;
constexpr double kSmallMagnitude = 0.0001;
constexpr double kReportAbove = 0.1;

// Link numbers start at 1, and the first missing or null one ends the list.
std::vector<EntData*> SolidSkinsLinked(EntData* solid, std::uint8_t kind) {
  std::vector<EntData*> out;
  for (int n = 1;; ++n) {
    EntData* source = nullptr;
    if (!LINK_GetPLink(solid->Links, kind, n, &source) || !source) break;
    out.push_back(source);
  }
  return out;
}

bool Flag(double value) { return std::trunc(value) != 0; }

SkinRequest RequestOf(const SolidClass& solid) {
  const SolidData& d = solid.data;
  SkinRequest r;
  r.arcLength = Flag(d.params[0]);
  r.noTwist = Flag(d.params[1]);
  r.align = Flag(d.params[2]);
  r.simplify = Flag(d.params[3]);
  r.optionsForm = Flag(d.params[6]);
  // Stored angles carry an offset of 360, so 365 gives 5 degrees and 355 gives -5, while a stored
  // 0 means no draft. One end alone in force is not enough.
  r.drafted = std::fabs(d.params[4]) > kDraftInForce && std::fabs(d.params[5]) > kDraftInForce;
  if (r.drafted) {
    r.startDraftDegrees = d.params[4] - kDraftOffset;
    r.endDraftDegrees = d.params[5] - kDraftOffset;
    r.startMagnitude = std::fabs(d.xDir.x) < kSmallMagnitude ? 1.0 : d.xDir.x;
    r.endMagnitude = std::fabs(d.xDir.y) < kSmallMagnitude ? 1.0 : d.xDir.y;
  }
  r.perpendicularGuides = d.S1 == 1;
  r.closure = d.S2;
  r.report = d.params[1] > kReportAbove;
  return r;
}

bool IsLoftSource(EntData* e) {
  return e->Header.IsType(EntKind::kSolid) && e->Header.SubType != kSolidSubtypeSketchSolid;
}

short Loft(EntData* first, EntData* second, SolidClass* solid) {
  return AcisLoftFaces(first, second, solid->data.auxIndex, solid->data.auxValue, solid->data.params[0],
                       solid->data.params[1], solid);
}

}  // namespace

short RebuildSkin(SolidClass* solid) {
  if (!solid) return 0;
  const std::vector<EntData*> sections = SolidSkinsLinked(solid, LINK_SOLID_SECTION);
  if (sections.size() >= 2 && IsLoftSource(sections[0])) return Loft(sections[0], sections[1], solid);
  const std::vector<EntData*> guides = SolidSkinsLinked(solid, LINK_SOLID_GUIDECURVE);
  if (AcisSkinProfiles(sections, guides, RequestOf(*solid), solid) == 1) return 1;
  if (solid->data.params[1] != 0) return 0;
  // The flag stays set in the solid even when this run fails too. It also makes RequestOf turn
  // report on, which a first run with 0 here leaves off.
  solid->data.params[1] = 1;
  return AcisSkinProfiles(sections, guides, RequestOf(*solid), solid) == 1 ? 1 : 0;
}

short RebuildFaceLoft(SolidClass* solid) {
  if (!solid) return 0;
  const std::vector<EntData*> sources = SolidSkinsLinked(solid, LINK_SOLID_LOFT);
  if (sources.size() < 2) return 0;
  return Loft(sources[0], sources[1], solid);
}
