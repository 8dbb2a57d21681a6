#include "cad_entities/core/commands/DeleteSelection.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/LinkChainTake.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/SelectionClipboard.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "misc/SelectSet.h"
#include "preferences/DrawingPrefs.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoLinkTake.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextDeleteGroup = 901;
constexpr std::uint32_t kTextDependantsQuestion = 904;
constexpr std::uint32_t kTextDependantsTitle = 905;
constexpr std::uint8_t kInputSubtype = 204;
constexpr std::uint8_t kHistoryOnlySubtype = 53;
constexpr std::uint8_t kSheetSurfaceSubtype = 36;

enum class Outcome { kNothing, kQuestion, kQuiet };

bool IsRenderAttachment(const EntData* e) {
  return e->Header.Kind == EntKind::kRenderProps || e->Header.Kind == EntKind::kRenderDecal;
}

// The companion that keeps a solid's construction history; null without one.
EntData* HistorySolid(EntData* entity) {
  if (entity->Header.Kind != EntKind::kSolid) return nullptr;
  EntData* companion = SolidChainCompanion(entity);
  return companion == entity ? nullptr : companion;
}

bool HasLiveDependant(EntData* entity) {
  EntData* child = nullptr;
  for (LinkRecord* r = LINK_FindNext(entity, nullptr, LinkDirection::kToChild, LINK_ALL, &child); r;
       r = LINK_FindNext(entity, r, LinkDirection::kToChild, LINK_ALL, &child))
    if (child && !child->Header.Deleted && !IsRenderAttachment(child)) return true;
  return false;
}

Outcome OutcomeOf(EntData* entity) {
  if (EntData* history = HistorySolid(entity); history && HasLiveDependant(history)) return Outcome::kQuestion;
  Outcome outcome = Outcome::kNothing;
  EntData* child = nullptr;
  for (LinkRecord* r = LINK_FindNext(entity, nullptr, LinkDirection::kToChild, LINK_ALL, &child); r;
       r = LINK_FindNext(entity, r, LinkDirection::kToChild, LINK_ALL, &child)) {
    if (!child || child->Header.Deleted || IsRenderAttachment(child)) continue;
    // A member's group deleted with it is no dependant left behind.
    if (r->kind == LINK_GROUP && child->Header.Selected) continue;
    if (child->Header.SubType == kHistoryOnlySubtype) {
      outcome = Outcome::kQuiet;
    } else if (child->Header.Kind == EntKind::kKernelSurface && child->Header.SubType == kSheetSurfaceSubtype &&
               child->Header.Member) {
      if (HasLiveDependant(child)) return Outcome::kQuestion;
      outcome = Outcome::kQuiet;
    } else {
      return Outcome::kQuestion;
    }
  }
  return outcome;
}

// Selects the attachments of source; true when one was not selected before.
bool CollectAttachments(EntData* source, std::vector<EntData*>* out, int* count) {
  bool newlySelected = false;
  for (const std::uint8_t kind : {LINK_RENDER_DECAL, LINK_RENDER_PROPS}) {
    EntData* child = nullptr;
    for (int n = 1; LINK_GetCLink(source->Links, kind, n, &child); ++n) {
      if (!child) continue;
      newlySelected |= child->Header.Selected == 0;
      child->Header.Selected = 1;
      if (out) out->push_back(child);
      ++*count;
    }
  }
  return newlySelected;
}

// What one walk of the list tells a deletion, so that its later steps
// need not walk the list again.
struct ListScan {
  // Every selected entity, deleted or not, in list order.
  std::vector<EntData*> selected;
  // The selected solids and surfaces not deleted: the sources of render
  // attachments.
  std::vector<EntData*> bodies;
  bool anyLiveSelected = false;
  // How many of the selected entities not deleted have links.
  std::size_t linked = 0;
  // Entities already marked for the purge.
  bool anyPurgeable = false;
  // Solids or kernel surfaces past the head of the list: without them
  // settling the history has nothing to do.
  bool anyBodyAfterHead = false;
  // Selected solids or dimensions of drawing views: detaching them reaches
  // beyond the entity itself (history companions, viewed entities).
  bool anyFarReachingSelected = false;
  bool anyGroupSelected = false;
};

// The kinds the scan looks at more closely: bodies and dimensions.
bool IsScannedKind(std::int32_t kind) {
  constexpr std::uint64_t kKinds = (std::uint64_t{1} << EntKind::kSurface) | (std::uint64_t{1} << EntKind::kSolid) |
                                   (std::uint64_t{1} << EntKind::kKernelSurface) |
                                   (std::uint64_t{1} << EntKind::kDimension);
  const auto k = static_cast<std::uint32_t>(kind);
  return k < 64 && ((kKinds >> k) & 1) != 0;
}

ListScan ScanList() {
  ListScan scan;
  if (gSelect) scan.selected.reserve(static_cast<std::size_t>(gSelect->Count()));
  bool head = true;
  EntListLookahead ahead(gEntList->Head(), EntListLookahead::Fetch::kFront);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next(), head = false, ahead.Step()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    const EntHeader& h = x->Header;
    scan.anyPurgeable |= h.Deleted == 1;
    // Most entities are of none of the kinds asked about below: one test
    // passes them by.
    const bool scanned = IsScannedKind(h.Kind);
    if (scanned && !head && (h.Kind == EntKind::kSolid || h.Kind == EntKind::kKernelSurface))
      scan.anyBodyAfterHead = true;
    if (!h.Selected) continue;
    scan.selected.push_back(x);
    if (scanned && (h.Kind == EntKind::kSolid || (h.Kind == EntKind::kDimension && h.Owner)))
      scan.anyFarReachingSelected = true;
    if (h.Deleted) continue;
    scan.anyLiveSelected = true;
    scan.anyGroupSelected |= h.Kind == EntKind::kGroup;
    scan.linked += x->Links != nullptr;
    if (scanned && h.Kind != EntKind::kDimension) scan.bodies.push_back(x);
  }
  return scan;
}

// The render attachments of the selected solids and surfaces; true when one
// of them joined the selection.
bool SelectRenderDependentsOf(const std::vector<EntData*>& bodies, std::vector<EntData*>* added, int* count) {
  std::vector<EntData*> sources;
  for (EntData* x : bodies) {
    if (!x->Header.Selected || x->Header.Deleted) continue;
    if (x->Header.Kind == EntKind::kSolid) {
      if (EntData* history = HistorySolid(x)) sources.push_back(history);
    } else if (x->Header.Kind == EntKind::kKernelSurface || x->Header.Kind == EntKind::kSurface) {
      sources.push_back(x);
    }
  }
  bool newlySelected = false;
  for (EntData* source : sources) newlySelected |= CollectAttachments(source, added, count);
  return newlySelected;
}

// Selects the live members of the group, nested groups' members too; true
// when one was not selected before.
bool SelectMembersOf(EntData* entity) {
  const auto* group = dynamic_cast<const GroupClass*>(entity);
  if (!group) return false;
  bool newlySelected = false;
  group->ForEachLiveMember([&](EntData* member) {
    if (member->Header.Selected) return true;
    member->Header.Selected = 1;
    newlySelected = true;
    SelectMembersOf(member);
    return true;
  });
  return newlySelected;
}

// A group goes with its members: left behind they would stay marked as
// members of a deleted group, drawn and picked by nobody.
bool SelectGroupMembers(const ListScan& scan) {
  if (!scan.anyGroupSelected) return false;
  bool newlySelected = false;
  for (EntData* x : scan.selected)
    if (x->Header.Kind == EntKind::kGroup && !x->Header.Deleted) newlySelected |= SelectMembersOf(x);
  return newlySelected;
}

// Detaches the entities (the selection when they were collected) from their
// links; true when an entity joined the selection on the way.
bool PrepareDeletionOf(const std::vector<EntData*>& selected, bool settleHistory) {
  bool newlySelected = false;
  for (EntData* x : selected) {
    x->Draw(0);
    if (IsSubtype204Solid(x)) continue;
    if (EntData* history = HistorySolid(x)) history->Relink(true, false);
    if (x->Header.Kind == EntKind::kDimension && x->Header.Owner) {
      EntData* viewed = nullptr;
      if (LINK_GetPLink(x->Links, LINK_AUXVIEW_DIMENSION, 1, &viewed) ||
          LINK_GetCLink(x->Links, LINK_AUXVIEW_DIMENSION, 1, &viewed))
        if (viewed) {
          newlySelected |= viewed->Header.Selected == 0;
          viewed->Header.Selected = 1;
        }
    }
    x->Relink(true, false);
  }
  if (EntData* head = gEntList->FirstEntity(); head && settleHistory) LINK_SettleHistory(head, true);
  return newlySelected;
}

Outcome OutcomeOfSelection(const ListScan& scan) {
  Outcome outcome = Outcome::kNothing;
  for (auto it = scan.selected.begin(); it != scan.selected.end() && outcome == Outcome::kNothing; ++it) {
    EntData* x = *it;
    if (!x->Header.Selected || x->Header.Deleted || IsRenderAttachment(x) || IsSubtype204Solid(x)) continue;
    outcome = OutcomeOf(x);
  }
  return outcome;
}

bool TakeIntoGroup(EntData* entity, void* undo) { return TakeLinksForUndo(*static_cast<UndoManager*>(undo), entity); }

// False when the user declined to delete entities others depend on.
bool Agreed(Outcome outcome) {
  return outcome != Outcome::kQuestion ||
         ShowMessageBox(kMessageBoxQuestion, LanguageText(kTextDependantsQuestion).c_str(),
                        LanguageText(kTextDependantsTitle).c_str());
}

// 1 to go on (detached when the answer asked for it), 0 when declined;
// newlySelected tells whether the detaching selected more entities.
short ConfirmDeletionOf(const ListScan& scan, bool* newlySelected) {
  const Outcome outcome = OutcomeOfSelection(scan);
  if (outcome == Outcome::kNothing) return 1;
  if (!Agreed(outcome)) return 0;
  *newlySelected = PrepareDeletionOf(scan.selected, scan.anyBodyAfterHead);
  return 1;
}

}  // namespace

bool IsSubtype204Solid(const EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return false;
  if (entity->Header.SubType == kInputSubtype) return true;
  // The root of the chain is reached through the feature-history parents.
  const EntData* x = entity;
  for (int guard = 0; guard < 100000; ++guard) {
    EntData* parent = nullptr;
    if (!LINK_GetPLink(x->Links, LINK_SOLID_HISTORY, 1, &parent) || !parent || parent == entity) break;
    if (parent->Header.Kind != EntKind::kSolid) break;
    x = parent;
  }
  return x->Header.SubType == kInputSubtype;
}

int SelectRenderDependents(std::vector<EntData*>* added) {
  if (!gEntList) return 0;
  int count = 0;
  SelectRenderDependentsOf(ScanList().bodies, added, &count);
  return count;
}

void PrepareDeletion() {
  if (!gEntList) return;
  const ListScan scan = ScanList();
  PrepareDeletionOf(scan.selected, scan.anyBodyAfterHead);
}

short ConfirmDeletion() {
  if (!gEntList) return 1;
  bool newlySelected = false;
  return ConfirmDeletionOf(ScanList(), &newlySelected);
}

int DeleteSelection(bool cut) {
  if (!gEntList) return 0;
  // One walk of the list; the later steps work on the selected entities it
  // found and walk again only when a step changed the selection or the list.
  ListScan scan = ScanList();
  if (!scan.anyLiveSelected) return 0;
  UndoManager* undo = gUndo;
  RedrawBracket(1);
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextDeleteGroup).c_str(), 1);
  if (SelectGroupMembers(scan)) scan = ScanList();
  int attachments = 0;
  if (SelectRenderDependentsOf(scan.bodies, nullptr, &attachments)) scan = ScanList();
  int deleted = 0;
  bool newlySelected = false;
  const Outcome outcome = OutcomeOfSelection(scan);
  if (Agreed(outcome)) {
    // Each entity is detached just before it goes, in the one walk over the
    // selection, when nothing between detaching and deleting looks at the
    // entities: no history to settle, nothing to copy or purge, and no
    // selected entity whose detaching reaches other entities.
    const bool detach = outcome != Outcome::kNothing;
    const bool detachEach = detach && !cut && !scan.anyPurgeable && !scan.anyBodyAfterHead &&
                            !scan.anyFarReachingSelected;
    if (grouped && detach) undo->ExpectLinkRecords(scan.linked);
    if (detach && !detachEach) {
      // Detaching cuts the links through which the deletion reaches a
      // sketch's members and a member's constraints: it reaches them first.
      for (EntData* x : scan.selected)
        if (x->Links && x->Header.Selected && !x->Header.Deleted && !IsSubtype204Solid(x))
          PropagateSketchChange(x, 2, grouped);
      newlySelected = PrepareDeletionOf(scan.selected, scan.anyBodyAfterHead);
    }
    if (cut) ClipboardCopy(1);
    if ((scan.anyPurgeable || cut) && RemovePurgeable(nullptr) > 0) newlySelected = true;
    if (newlySelected || cut) scan = ScanList();
    // One undo action for all the deletions, one for the hidden inputs,
    // recorded after the walk so that the links cut on the way share theirs.
    std::vector<EntData*> deletions;
    std::vector<EntData*> members;
    // While every entity walked so far was deleted, the deletions are the
    // selected entities up to here: only their number is kept, and the
    // selection's own vector becomes the batch.
    std::size_t leadingDeletions = 0;
    bool allDeletedSoFar = true;
    const auto breakRun = [&] {
      if (!allDeletedSoFar) return;
      allDeletedSoFar = false;
      if (!grouped) return;
      deletions.reserve(scan.selected.size());
      deletions.assign(scan.selected.begin(), scan.selected.begin() + static_cast<std::ptrdiff_t>(leadingDeletions));
    };
    // An entity that links only with its dependants, and they only among
    // themselves, hands their chains to the history whole.
    std::optional<LinkChainTake> take;
    if (grouped && detachEach) take.emplace(TakeIntoGroup, undo);
    for (std::size_t i = 0; i < scan.selected.size(); ++i) {
      if (i + kEntityLookahead < scan.selected.size()) PrefetchEntityFront(scan.selected[i + kEntityLookahead]);
      EntData* x = scan.selected[i];
      // A sketch's members and a member's constraints and dimensions are
      // found through the links, which detaching cuts.
      if (x->Links && x->Header.Selected && !IsSubtype204Solid(x)) PropagateSketchChange(x, 2, grouped);
      if (detachEach) {
        x->Draw(0);
        x->Relink(true, false);
      }
      // Deleting an earlier entity may have taken this one along.
      if (!x->Header.Selected) {
        breakRun();
        continue;
      }
      // Detaching changed nothing the erase just before it reads.
      if (!detachEach) x->Draw(0);
      if (IsSubtype204Solid(x)) {
        breakRun();
        if (grouped) {
          UndoManager::ApplyBatchFlag(x, UndoFlag::kMakeMember);
          members.push_back(x);
        } else {
          x->Header.Member = 1;
        }
      } else {
        if (grouped) {
          UndoManager::ApplyBatchFlag(x, UndoFlag::kDelete);
          if (allDeletedSoFar)
            ++leadingDeletions;
          else
            deletions.push_back(x);
        } else {
          x->Header.Deleted = 2;
        }
        if (x->Links) LINK_VisitLinks(x, grouped, true);
      }
      x->Header.Selected = 0;
      ++deleted;
    }
    // Every entity the walk went over has its selected byte clear now.
    if (gSelect) gSelect->DropUnselected(scan.selected);
    if (grouped) {
      undo->RecordAppliedFlagBatch(allDeletedSoFar ? std::move(scan.selected) : std::move(deletions),
                                   UndoFlag::kDelete);
      undo->RecordAppliedFlagBatch(std::move(members), UndoFlag::kMakeMember);
    }
    if (cut) MenuEnableItem(kEditMenuId, kPasteItem, true);
  }
  if (grouped) undo->CloseGroup();
  RedrawBracket(2);
  if (deleted && CurrentGeneralPrefs().AutoRegen && !RegenerateOutOfDate(false)) DoUndoCommand(1);
  return deleted;
}
