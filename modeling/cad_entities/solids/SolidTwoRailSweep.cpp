/*
 * Builds a solid's body by sweeping a chain of section curves along two rails. RebuildTwoRailSweep
 * collects the inputs from the solid's links and passes them to BuildTwoRailSweep, which turns
 * them into wire bodies, chains the curves into one section and asks the kernel for the sweep. The
 * solid's body is replaced as the last step, after everything that can fail.
 */
#include "cad_entities/solids/SolidTwoRailSweep.h"

#include <unordered_set>
#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Pipes.h"
#include "kernel/TwoRailSweeps.h"

namespace {

// Section curve ends closer than this meet.
constexpr double kSolidTwoRailSweepChainTolerance = 0.0001;

// Null means nothing is linked under that number, which the loops below take as the end of the
// list. The entity itself must not be null.
EntData* SolidTwoRailSweepSource(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

// Keeps the order of first appearance: curve A followed by a group of B and A gives A, B. Entering
// each entity in seen before its members are read also stops a group that contains itself from
// recursing forever.
void SolidTwoRailSweepGather(EntData* entity, std::vector<EntData*>& out, std::unordered_set<EntData*>& seen) {
  if (!entity || entity->Header.Deleted || !seen.insert(entity).second) return;
  if (!entity->Header.IsType(EntKind::kGroup)) {
    out.push_back(entity);
    return;
  }
  for (int n = 1;; ++n) {
    EntData* member = SolidTwoRailSweepSource(entity, LINK_GROUP, n);
    if (!member) break;
    SolidTwoRailSweepGather(member, out, seen);
  }
}

void SolidTwoRailSweepReport(const kern::Outcome& outcome, SolidClass* solid) {
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
}

}  // namespace

short BuildTwoRailSweep(SolidClass* solid, EntData* rail1, EntData* rail2, const std::vector<EntData*>& sections,
                        std::int16_t option) {
  if (!solid || !rail1 || !rail2 || sections.empty()) return 0;
  const kern::BodyPtr first = MakeEntityWireBody(rail1);
  const kern::BodyPtr second = MakeEntityWireBody(rail2);
  if (!first || !second) return 0;
  std::vector<EntData*> curves;
  std::unordered_set<EntData*> seen;
  for (EntData* entity : sections) SolidTwoRailSweepGather(entity, curves, seen);
  std::vector<kern::BodyPtr> bodies;
  std::vector<const kern::Body*> pieces;
  for (EntData* curve : curves) {
    // The plain pointers in pieces refer to bodies owned by the other vector, which must therefore
    // live until ChainPath returns. Moving a BodyPtr does not move the body it owns.
    if (kern::BodyPtr body = MakeEntityWireBody(curve)) {
      pieces.push_back(body.get());
      bodies.push_back(std::move(body));
    }
  }
  if (pieces.empty()) return 0;
  kern::BodyPtr section, body;
  kern::Outcome made = kern::ChainPath(pieces, kSolidTwoRailSweepChainTolerance, section);
  if (made.ok())
    made = kern::SweepAlongTwoRails(*section, *first, *second,
                                    option == 1 ? kern::RailPairing::ByPlane : kern::RailPairing::ByLength, body);
  if (!made.ok()) {
    SolidTwoRailSweepReport(made, solid);
    return 0;
  }
  ReplaceAcisEntity(solid, body.release(), 0);
  return 1;
}

short RebuildTwoRailSweep(SolidClass* solid) {
  if (!solid) return 0;
  EntData* rail1 = SolidTwoRailSweepSource(solid, LINK_SOLID_2RAIL_SWEEP, 1);
  EntData* rail2 = SolidTwoRailSweepSource(solid, LINK_SOLID_2RAIL_SWEEP, 2);
  std::vector<EntData*> sections;
  for (int n = 3;; ++n) {
    EntData* entity = SolidTwoRailSweepSource(solid, LINK_SOLID_2RAIL_SWEEP, n);
    if (!entity) break;
    sections.push_back(entity);
  }
  return BuildTwoRailSweep(solid, rail1, rail2, sections, solid->data.S2);
}
