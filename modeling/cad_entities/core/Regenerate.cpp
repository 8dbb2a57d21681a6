/*
 * Rebuilds out-of-date entities so that sources are ready before what hangs from them.
 * RegenerateOutOfDate first sends flagged solids through the installed chain rebuild, then walks
 * the entity list, where LINK_UpdateParents brings an entity's sources up to date before its own
 * Regenerate is called. Header.OutOfDate carries the work to do between these steps, and what is
 * left of it at the end decides whether the resolve-links menu item is enabled.
 */
#include "cad_entities/core/Regenerate.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/IString.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"

namespace {

constexpr std::uint8_t kSolidSplitSource = 205;
constexpr std::uint8_t kSolidSplitPiece = 204;
constexpr std::uint8_t kKernelCurveFromBody = 1;
constexpr std::uint8_t kSurfaceSiblingSubtype = 36;
constexpr std::uint8_t kLinkCurveBody = 65;
constexpr std::uint32_t kTextRegenerating = 931;

SolidChainRebuildFn gSolidRebuild = nullptr;
bool gCancelled = false;
// The run of RegenerateOutOfDate under way (0 outside one), and the runs
// made.
std::uint32_t gPass = 0;
// Advanced by outermost runs; a run started inside another keeps the outer number.
std::uint32_t gPasses = 0;

void EnableResolveLinks(bool on) {
  MenuEnableItem(kEditMenuId, kResolveLinksItem, on);
}

bool HasKernelBody(EntData* entity) { return GetAcisEntity(entity) != nullptr; }

// Tells whether a source must be rebuilt before the dependant can use it. Besides the flag, a
// source counts when the kernel body it relies on is absent, even though nothing marked it.
bool NeedsRegeneration(EntData* source, EntData* entity) {
  if (source->Header.OutOfDate) return true;
  switch (source->Header.Kind) {
    case EntKind::kSolid:
      // For a split source the test looks at the dependant: a piece without a body asks for the
      // source to be rebuilt, whether or not the source has a body itself.
      if (source->Header.SubType == kSolidSplitSource)
        return entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == kSolidSplitPiece &&
               !HasKernelBody(entity);
      return !HasKernelBody(source);
    case EntKind::kKernelSurface:
      // Subtypes 50 to 54 are rebuilt for their flag alone; lacking a body does not count for
      // them.
      return (source->Header.SubType < 50 || source->Header.SubType > 54) && !HasKernelBody(source);
    case EntKind::kKernelCurve: {
      if (source->Header.SubType != kKernelCurveFromBody) return false;
      EntData* body = nullptr;
      // A curve taken from a body is judged by that body. Without the link there is nothing to
      // wait for.
      if (!LINK_GetPLink(source->Links, kLinkCurveBody, 1, &body) || !body) return false;
      return (body->Header.Kind == EntKind::kSolid || body->Header.Kind == EntKind::kKernelSurface) &&
             !HasKernelBody(body);
    }
    default:
      return false;
  }
}

// For a surface of the sibling subtype, regenerates the first sketch child of each of its parents
// when that child is out of date. Other sources pass straight through with true.
bool UpdateSurfaceSiblings(EntData* source) {
  if (source->Header.Kind != EntKind::kKernelSurface || source->Header.SubType != kSurfaceSiblingSubtype) return true;
  EntData* parent = nullptr;
  for (int n = 1; LINK_GetPLink(source->Links, LINK_ALL, n, &parent); ++n) {
    EntData* sibling = nullptr;
    if (!parent || !LINK_GetCLink(parent->Links, LINK_SKETCH, 1, &sibling) || !sibling) continue;
    if (sibling->Header.OutOfDate && !sibling->Regenerate()) return false;
  }
  return true;
}

// Rebuilds the out-of-date solids with their feature chains first.
bool SolidPrePass(EntData** failedSolid) {
  bool ok = true;
  bool rebuilt = false;
  for (EntListElement* e = gEntList->Head(); e && ok; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    // Cleared as the walk reaches the entity, so that after a complete walk a nonzero mark was set
    // by a rebuild that ran since. The second loop takes flagged solids with such a mark as done.
    x->Header.MarkedPoint = 0;
    if (x->Header.Kind != EntKind::kSolid || x->Header.SubType == kSolidSubtypeSketchSolid || !x->Header.OutOfDate)
      continue;
    if (x->Header.Deleted) {
      x->Header.OutOfDate = 0;
      continue;
    }
    ok = RebuildSolidChain(x, 0);
    if (!ok && failedSolid) *failedSolid = x;
    rebuilt = true;
  }
  if (!rebuilt) return ok;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && x->Header.Kind == EntKind::kSolid && x->Header.OutOfDate && x->Header.MarkedPoint != 0)
      x->Header.OutOfDate = 0;
  }
  return ok;
}

bool RegenerateOne(EntData* entity, int total, int* counter) {
  if (entity->Header.Deleted || !entity->Header.OutOfDate) return true;
  // An entity whose sources failed keeps its out-of-date flag and counts as
  // failed: it was not rebuilt.
  if (!LINK_UpdateParents(entity)) return false;
  char name[256] = {};
  entity->GetName(name, sizeof name);
  const LocalString text(kTextRegenerating);
  const std::string progress = std::string(text.c_str() ? text.c_str() : "") + name;
  ReportProgress(kProgressCancelDialog, progress.c_str(), total, 1, (*counter)++);
  // Read once, before the rebuild, so the two draws happen as a pair even if Regenerate changes
  // the visibility.
  const bool visible = entity->IsVisible();
  if (visible) entity->Draw(5);
  const bool ok = entity->Regenerate();
  if (visible) entity->Draw(5);
  return ok;
}

}  // namespace

void SetSolidChainRebuild(SolidChainRebuildFn fn) { gSolidRebuild = fn; }

bool SolidChainRebuildAvailable() { return gSolidRebuild != nullptr; }

bool RebuildSolidChain(EntData* solid, int mode) {
  // With nothing installed the answer is a failure, which makes SolidPrePass stop at the first
  // flagged solid.
  if (!gSolidRebuild) {
    Log::Warning("Solid feature chains cannot be rebuilt: solid entities are not available");
    return false;
  }
  return gSolidRebuild(solid, mode);
}

namespace {

// An entity whose sources are being brought up to date, and the place among
// them of the next one.
struct UpdateFrame {
  EntData* entity;
  // Link numbers start at 1, and so does a new frame.
  int next;
  // Cleared when a source fails; the frame then takes no further sources and hands the failure to
  // the frame below it.
  bool ok;
};

}  // namespace

// Depth first with a stack of this walk's own: sources hang from sources as
// deep as a file makes them (a chain of blocks each placing the next).
bool LINK_UpdateParents(EntData* entity) {
  // The entity given is not rebuilt here, only its sources. If C hangs from B and B from A, all
  // needing it, the stack grows to C, B, A; A regenerates, then B, and the answer is C's ok flag.
  if (!entity || entity->Header.Deleted) return true;
  // The mark stays on while an entity is on the stack. A source that leads back to one of these is
  // skipped, which ends the walk on circular links.
  entity->Header.SetBits(EntBits::kUpdateMark);
  std::vector<UpdateFrame> frames{{entity, 1, true}};
  bool result = true;
  while (!frames.empty()) {
    UpdateFrame& top = frames.back();
    EntData* source = nullptr;
    if (top.ok && LINK_GetPLink(top.entity->Links, LINK_ALL, top.next++, &source)) {
      if (!source || source->Header.Deleted || source->Header.TestBits(EntBits::kUpdateMark, 0)) continue;
      // A failed sibling update passes over this source without failing the dependant.
      if (!UpdateSurfaceSiblings(source)) continue;
      if (!NeedsRegeneration(source, top.entity)) continue;
      // The source's own sources come first.
      source->Header.SetBits(EntBits::kUpdateMark);
      // The push may move the frames, so the reference top must not be used after it.
      frames.push_back({source, 1, true});
      continue;
    }
    // Copied because pop_back destroys the frame that top refers to.
    const UpdateFrame done = top;
    done.entity->Header.ClearBits(EntBits::kUpdateMark);
    frames.pop_back();
    if (frames.empty()) {
      result = done.ok;
    } else if (!done.ok || !done.entity->Regenerate()) {
      frames.back().ok = false;
    }
  }
  return result;
}

std::uint32_t RegenerationPass() { return gPass; }

bool RegenerationCancelled() { return gCancelled; }

bool RegenerateOutOfDate(bool strict, EntData** firstFailed) {
  if (firstFailed) *firstFailed = nullptr;
  gCancelled = false;
  if (!globals) return true;
  bool result = true;
  const std::uint8_t escape = globals->EscapePollEnabled;
  // Polling is off for the whole run and put back at the end, so an exit added in between must
  // restore it, along with gPass and UpdateInProgress.
  globals->EscapePollEnabled = 0;
  int n = 0;
  CountOutOfDate(&n);
  globals->UpdateInProgress = 1;
  const std::uint32_t outerPass = gPass;
  if (!outerPass) gPass = ++gPasses;
  // Entities that could not be rebuilt keep their flag whatever the run answers.
  std::unordered_set<const EntData*> failed;
  if (n > 0 && gEntList && !globals->SketchMode) {
    // A solid that fails here ends the run with false whether or not strict is set, and the list
    // walk is skipped. The failed solid has then already been stored in firstFailed.
    if (SolidPrePass(firstFailed)) {
      int counter = 1;
      for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
        // What was rebuilt stays; the rest keeps its out-of-date flag.
        if (ProgressCancelled()) {
          gCancelled = true;
          if (strict) result = false;
          break;
        }
        EntData* x = e->GetEnt();
        if (!x || RegenerateOne(x, n, &counter)) continue;
        if (firstFailed && failed.empty()) *firstFailed = x;
        failed.insert(x);
        if (strict) result = false;
      }
      EndProgress(kProgressDialog);
    } else {
      result = false;
    }
  }
  EnableResolveLinks(false);
  globals->UpdateInProgress = 0;
  // Flags are dropped in bulk after a run that answers true and was not cancelled. Failures reach
  // this branch with strict off, since strict turns them into a false answer.
  if (result && !gCancelled && gEntList) {
    // Rebuilding marks dependants again; those were rebuilt after their sources.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* x = e->GetEnt(); x && !failed.count(x)) x->Header.OutOfDate = 0;
    if (!failed.empty()) EnableResolveLinks(true);
  } else if (gEntList) {
    // After a cancel or a false answer the flags stay, so the menu item follows what is still
    // counted.
    int left = 0;
    CountOutOfDate(&left);
    EnableResolveLinks(left > 0);
  }
  gPass = outerPass;
  globals->EscapePollEnabled = escape;
  return result;
}

// Rebuilds visible entities in list order without updating their sources first. Unforced, flagged
// entities other than solids and kernel surfaces are taken; forced, each visible entity is
// rebuilt, flagged or not.
void RegenerateAllVisible(bool force) {
  if (!gEntList) return;
  const std::uint8_t escape = globals ? globals->EscapePollEnabled : 0;
  if (globals) globals->EscapePollEnabled = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->IsVisible()) continue;
    const int kind = x->Header.Kind;
    if (x->Header.OutOfDate && kind != EntKind::kKernelSurface && kind != EntKind::kSolid && !force) {
      x->Draw(5);
      x->Regenerate();
      // Visibility is asked again because the rebuild may have changed it.
      if (x->IsVisible()) x->Draw(5);
    } else if (force) {
      x->Regenerate();
      x->Draw(5);
    }
  }
  if (globals) globals->EscapePollEnabled = escape;
}

bool PlaySoundEntity(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSound) return false;
  // Sound entities have no play routine of their own.
  return true;
}
