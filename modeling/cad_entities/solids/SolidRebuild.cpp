/*
 * Rebuilds a solid's body and settles the state around it. Rebuild first has the linked parents
 * updated, then offers the solid to a fixed list of group functions until one claims it, and sets
 * the state flags for success or failure. The solid's container is dealt with last, once those
 * flags are final. EnsureBuilt is the lazy entry: it rebuilds only a stale solid without a body,
 * then prepares display points and extents.
 */
#include <cstdint>
#include <string>

#include "acis/AcisBinding.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/FeatureRefs.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidFeatureTopology.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSubtypes.h"

namespace {

constexpr std::uint8_t kStateFlag = 4;
// A group returns this to pass the solid on; 0 means it took the solid and failed.
constexpr short kSolidRebuildNotMine = -1;

bool SolidRebuildHasBody(const SolidClass* s) { return s->data.body != nullptr; }

// The input of a suppressed solid: the first source reached through a state
// link, or the solid a hidden split source splits.
short RebuildSuppressed(SolidClass* solid) {
  if (solid->data.rebuildState != SolidData::kRebuildSuppressed) return kSolidRebuildNotMine;
  EntData* input = nullptr;
  for (LinkRecord* r = solid->Links; r && !input; r = r->next)
    if (r->direction == LinkDirection::kToParent && r->flag == kStateFlag && r->other && !r->other->Header.Deleted)
      input = r->other;
  if (input && input->Header.Kind == EntKind::kSolid && input->Header.SubType == kSolidSubtypeSplitSource) {
    EntData* split = nullptr;
    // When the link lookup fails the input becomes null, so the split source's own body is not
    // taken instead.
    input = LINK_GetPLink(input->Links, LINK_ALL, 1, &split) ? split : nullptr;
  }
  return TakeBodyCopy(input, solid) ? 1 : 0;
}

short RebuildContainer(SolidClass* solid) {
  if (solid->Header.SubType != kSolidSubtypeFeatureContainer) return kSolidRebuildNotMine;
  return RebuildFeatureContainer(solid);
}

// A subtype whose group is not part of the program keeps the body it has.
short KeepBody(SolidClass* solid) {
  if (SolidRebuildHasBody(solid)) return 1;
  Log::Warning("A solid of subtype " + std::to_string(solid->Header.SubType) +
               " cannot be built: its construction is not available");
  return 0;
}

short RunGroups(SolidClass* solid) {
  const SolidRebuildGroups& g = SolidRebuildGroupsTable();
  const SolidRebuildGroupFn order[] = {RebuildSuppressed, g.primitive, g.profile, g.feature, RebuildContainer,
                                       g.modified};
  for (SolidRebuildGroupFn group : order) {
    if (!group) continue;
    const short result = group(solid);
    // Any other result ends the search, including 0: with -1, -1, 0 the third group's failure is
    // returned, and KeepBody never gets to report the old body as a success.
    if (result != kSolidRebuildNotMine) return result;
  }
  return KeepBody(solid);
}

// Keeps the container of the solid's chain in step with its top state.
void UpdateContainer(SolidClass* solid) {
  if (solid->Header.SubType == kSolidSubtypeFeatureContainer) return;
  auto* container = dynamic_cast<SolidClass*>(SolidFeatureRebuild(solid, 0));
  if (!container || container == solid) return;
  LINK_MarkOutOfDate(0, container);
  // Only a change to the top solid rebuilds the container at once; below the top it is just marked
  // out of date.
  if (FindTopSolid(solid, 0, 0) == solid) {
    RebuildFeatureContainer(container);
    container->Header.OutOfDate = 0;
  } else {
    container->Header.OutOfDate = 1;
  }
}

void AfterSuccess(SolidClass* solid, bool hadNoBody) {
  SolidData& d = solid->data;
  // Reset before the check further down, so a solid recovering from a failure records its
  // references in the same pass, while a suppressed one keeps its state and records none.
  if (d.rebuildState == SolidData::kRebuildFailed) d.rebuildState = SolidData::kRebuildNormal;
  solid->ClearDisplayLists();
  solid->SyncAttachedLists(hadNoBody ? 1 : 0);
  delete solid->Extents;
  solid->Extents = nullptr;
  const std::uint8_t subtype = solid->Header.SubType;
  if (subtype != kSolidSubtypeSplitSource) LINK_MarkOutOfDate(0, solid);
  // Cleared after the marking call, so the solid itself ends up current whatever that call set.
  solid->Header.OutOfDate = 0;
  d.displayState = SolidData::kDisplayStale;
  if (subtype != kSolidSubtypeFeatureContainer && subtype != kSolidSubtypeSplitSource &&
      d.rebuildState == SolidData::kRebuildNormal)
    FeatureRef_RecordFromBody(solid);
  RecordFeatureEdges(solid);
  RecordFeatureFaces(solid);
}

// The failed solid is also left not out of date; the failure is held in rebuildState instead,
// which makes the next Rebuild skip resolving its inputs.
void AfterFailure(SolidClass* solid) {
  LINK_MarkOutOfDate(0, solid);
  solid->Header.OutOfDate = 0;
  solid->data.rebuildState = SolidData::kRebuildFailed;
  solid->data.displayState = SolidData::kDisplayStale;
}

}  // namespace

SolidRebuildGroups& SolidRebuildGroupsTable() {
  // The table is filled on first use and shared afterwards; callers get a reference, so they can
  // change its entries.
  static SolidRebuildGroups table = [] {
    SolidRebuildGroups groups;
    InstallSolidOperations(groups);
    return groups;
  }();
  return table;
}

short SolidClass::Rebuild() {
  if (!globals) return 0;
  if (!globals->RegenerateEnabled) return 1;
  const std::uint8_t owned = Header.Member;
  Header.Member = 1;
  globals->RegenerationDone = 1;
  const bool hadNoBody = !SolidRebuildHasBody(this);
  const std::uint8_t shownBefore = data.displayState;
  data.displayState = SolidData::kDisplayRebuilding;
  if (!LINK_UpdateParents(this)) {
    globals->RegenerationDone = 0;
    Header.Member = owned;
    // Untouched, but never left looking as if a rebuild were running.
    data.displayState = shownBefore == SolidData::kDisplayRebuilding ? SolidData::kDisplayStale : shownBefore;
    return 0;
  }
  data.FreeRenderCaches();
  const std::uint8_t subtype = Header.SubType;
  if (subtype != kSolidSubtypeFeatureContainer && subtype != kSolidSubtypeSplitSource &&
      data.rebuildState != SolidData::kRebuildSuppressed && data.rebuildState != SolidData::kRebuildFailed)
    FeatureRef_ResolveInputs(this);
  const short result = RunGroups(this);
  if (result > 0) AfterSuccess(this, hadNoBody);
  Header.Member = owned;
  if (result <= 0) AfterFailure(this);
  // Only now, with its owned mark back, does the solid count as the top of
  // its history: while it was set the container would have taken the state
  // before it. A failed solid that keeps its old body shows that body.
  if (result > 0 || SolidRebuildHasBody(this)) UpdateContainer(this);
  globals->RegenerationDone = 1;
  return result > 0 ? result : 0;
}

short SolidClass::EnsureBuilt() {
  if (globals && !globals->RegenerateEnabled) return 1;
  const std::uint8_t subtype = Header.SubType;
  if (subtype == kSolidSubtypeSplitSource || subtype == kSolidSubtypeSketchSolid) return 1;
  // A solid in the middle of a rebuild is marked as rebuilding, not stale, so a nested call
  // returns here instead of starting a second rebuild.
  if (data.displayState != SolidData::kDisplayStale) return 1;
  if (!SolidRebuildHasBody(this)) {
    const short result = Rebuild();
    if (result <= 0) return 0;
    // A positive result without a body is passed on as it is, with no display points or extents
    // computed.
    if (!SolidRebuildHasBody(this)) return result;
  }
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  return 1;
}
