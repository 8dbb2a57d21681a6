/*
 * Turns a set of path entities into kernel wires, chains them and sweeps a round pipe along the
 * chain. RebuildPipe collects the linked entities, puts the followed curve in place of a path
 * holder, and hands the list to AcisPipeAlongPath, which opens groups and does the kernel work.
 * The new body is bound after both kernel steps succeed, so a failure before that leaves the old
 * one in place.
 */
#include "cad_entities/solids/SolidPipe.h"

#include <unordered_set>
#include <vector>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Pipes.h"

namespace {

// Path curve ends closer than this meet.
constexpr double kPathTolerance = 0.0001;
constexpr std::uint8_t kPathHolderSubtype = 5;

EntData* SolidPipeSource(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

// The entity, or for a group its members (nested groups opened).
void Gather(EntData* entity, std::vector<EntData*>& out, std::unordered_set<EntData*>& seen) {
  // The set makes an entity reached twice count once, and stops the recursion when groups contain
  // each other. A deleted group drops its members with it.
  if (!entity || entity->Header.Deleted || !seen.insert(entity).second) return;
  if (!entity->Header.IsType(EntKind::kGroup)) {
    out.push_back(entity);
    return;
  }
  EntData* member = nullptr;
  for (int n = 1; LINK_GetPLink(entity->Links, LINK_GROUP, n, &member); ++n) Gather(member, out, seen);
}

}  // namespace

short AcisPipeAlongPath(zolList* path, SolidClass* solid) {
  if (!path || !solid) return 0;
  std::vector<EntData*> entities;
  std::unordered_set<EntData*> seen;
  for (int i = 0; i < path->Count(); ++i) Gather(static_cast<EntData*>(path->Get(i)), entities, seen);
  std::vector<kern::BodyPtr> bodies;
  std::vector<const kern::Body*> pieces;
  for (EntData* entity : entities) {
    // Bodies are no path, even when their edges could be had.
    if (entity->Header.IsType(EntKind::kSolid) || entity->Header.IsType(EntKind::kKernelSurface)) continue;
    // An entity without a wire is passed over. The pointers in pieces stay good because bodies
    // owns the wires until the function returns.
    if (kern::BodyPtr body = MakeEntityWireBody(entity)) {
      pieces.push_back(body.get());
      bodies.push_back(std::move(body));
    }
  }
  const double outer = solid->data.params[0], inner = solid->data.params[1];
  // Written as a negated test so that a NaN radius is refused as well.
  if (pieces.empty() || !(outer > 0)) return 0;
  kern::BodyPtr wire, pipe;
  kern::Outcome made = kern::ChainPath(pieces, kPathTolerance, wire);
  if (made.ok()) made = kern::PipeAlongPath(*wire, outer, inner > 0 ? inner : 0, pipe);
  if (!made.ok()) {
    if (!AcisInterrupted(made)) AcisReportOutcome(AcisAsFailure(made), solid, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, pipe.release(), 0);
  return 1;
}

short RebuildPipe(SolidClass* solid) {
  if (!solid) return 0;
  zolList path;
  for (int n = 1;; ++n) {
    EntData* entity = SolidPipeSource(solid, LINK_SOLID_PIPE, n);
    if (!entity) break;
    if (entity->Header.IsType(EntKind::kLight) && entity->Header.SubType == kPathHolderSubtype) {
      // A path holder stands for the curve it follows; without one there is
      // nothing to rebuild and the pipe is what its body is.
      EntData* curve = SolidPipeSource(entity, LINK_PATH_HOLDER_CURVE, 1);
      // The curve may hang on either sort of link, so the second is tried when the first finds
      // nothing.
      if (!curve && !LINK_GetCLink(entity->Links, LINK_PATH_HOLDER_CURVE, 1, &curve)) curve = nullptr;
      if (!curve) return GetAcisEntity(solid) ? 1 : 0;
      entity->Header.OutOfDate = 1;
      entity = curve;
    }
    path.Add(entity);
  }
  return AcisPipeAlongPath(&path, solid);
}
