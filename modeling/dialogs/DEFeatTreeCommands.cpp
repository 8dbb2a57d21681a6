/*
 * Carries out the Feature Tree's commands on an entity: properties, regeneration, suppression,
 * reordering, deletion and moving a hole. An edit typically opens a FeatureTreeGroup, records
 * entities before changing them, marks dependants out of date and regenerates; the group is closed
 * and, on failure, taken back. Solids are treated as states in a chain, so a command on one state
 * has to deal with the states after it and with the chain's top. The tree is rebuilt afterwards,
 * so what is needed from its nodes must be read beforehand. Picks on the drawing come in through
 * the DesignExplorerHooks.
 */
#include "dialogs/DEFeatTreeCommands.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "acis/AcisPicks.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidChainEdit.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DEFeatTreeGroup.h"
#include "dialogs/EntEditDlg.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSuppressGroup = 4645, kUnsuppressGroup = 4644, kReorderGroup = 4636,
                        kDeleteFeatureGroup = 1099, kDeleteChainGroup = 4639, kDeleteRenderGroup = 4640,
                        kDeleteViewGroup = 4641;
constexpr std::uint32_t kReorderNotSolid = 4632, kReorderCaption = 4633, kReorderAlreadyFollows = 4634,
                        kReorderBeforeParent = 4635, kUnsuppressRefused = 4642, kUnsuppressCaption = 4643,
                        kDeleteFailed = 4637, kDeleteCaption = 4638;
constexpr std::uint8_t kDEFeatTreeCommandsHistorySubtype = 53, kDEFeatTreeCommandsGroupFeatureSubtype = 248,
                       kSectionFeatureSubtype = 204;
constexpr std::uint8_t kMemberLink = 124;
constexpr int kMostBypassPasses = 64;

// Nonzero while FeatureTreeProperties runs, so a second call during the dialog returns 0 and
// cannot disturb the saved selection.
short gPropertiesGuard = 0;

SolidClass* AsSolid(EntData* e) { return dynamic_cast<SolidClass*>(e); }

// Follows the history link back to its source; null when there is none.
EntData* HistoryOwner(EntData* history) {
  EntData* owner = nullptr;
  LINK_FindNext(history, nullptr, 2, LINK_SOLID_HISTORY, &owner);
  return owner;
}

// Has to come before the change it covers. Here action 2 precedes changes to header marks such as
// deleted or member, and action 6 changes to a solid's own data such as its rebuild state or a
// hole's position.
void Record(EntData* e, int action, long argument) {
  if (e) e->UndoAction(action, argument);
}

void Tell(std::uint32_t text, std::uint32_t caption, const std::string& extra = std::string(), const char* join = "") {
  std::string message = LanguageText(text);
  // The joining text is added just together with an extra part, so a message without a name has no
  // dangling colon.
  if (!extra.empty()) message += join + extra;
  ShowMessageBox(kMessageBoxInformation, message.c_str(), LanguageText(caption).c_str());
}

std::string NameOf(EntData* e) {
  char name[64] = {};
  const char* text = e ? e->GetName(name, sizeof name) : nullptr;
  // GetName may answer a text or null; on null the buffer is used, which is empty for a null
  // entity.
  return text ? text : name;
}

// The state followed by every state after it in its chain.
bool ChainFrom(EntData* state, std::vector<EntData*>& chain) {
  // The given state comes first, so the result holds at least one element even at the top of a
  // chain.
  chain.clear();
  chain.push_back(state);
  std::vector<EntData*> after;
  CollectLinkChain(state, after);
  chain.insert(chain.end(), after.begin(), after.end());
  return true;
}

// Sets the mark and redraws, but does not enter the entity in gSelect.
// FeatureTreeSelectAfterDelete handles that list separately.
void Select(EntData* e) {
  if (!e) return;
  e->Header.Selected = 1;
  e->Draw(1);
}

EntData* ReferencedFeature(EntData* e) {
  EntData* parent = nullptr;
  return FindFeatureParent(e, &parent) ? parent : nullptr;
}

bool IsOutOfDateOrSuppressed(EntData* e) {
  const SolidClass* solid = AsSolid(e);
  return e->Header.OutOfDate || (solid && solid->data.rebuildState == SolidData::kRebuildSuppressed);
}

// Whether the state comes no later than the target: before the chain being
// reordered, or in it up to the target.
bool IsAtOrBefore(EntData* state, EntData* target, const std::vector<EntData*>& chain) {
  // With the chain A, B, C, D and target B, the states A and B answer true and C answers false. A
  // state not in the list answers true, because it lies before the part being reordered.
  bool inChain = false;
  for (EntData* e : chain) {
    if (e == state) return true;
    if (e == target) inChain = true;
    if (inChain) break;
  }
  for (EntData* e : chain)
    if (e == state) return false;
  return true;
}

// Suppresses or restores a member of a group feature. The one entity built from the member is
// regenerated, instead of a chain of states.
std::int16_t SuppressMember(EntData* e) {
  SolidClass* solid = AsSolid(e);
  FeatureTreeGroup group(kSuppressGroup);
  std::vector<EntData*> dependants;
  for (const LinkRecord* r = e->Links; r; r = r->next)
    if (r->direction == 1 && r->kind == kMemberLink && r->other && !r->other->Header.Deleted)
      dependants.push_back(r->other);
  if (dependants.size() != 1) {
    char report[64];
    std::snprintf(report, sizeof report, "SuppressFeature Error, n1 != 1 (%zu)", dependants.size());
    AssertFailed(report, "modeling/dialogs/DEFeatTreeCtlPg", __LINE__);
  }
  // Nothing depends on the member: nothing to suppress.
  if (dependants.empty()) return 0;
  Record(e, 6, 0);
  // A toggle: state 0 becomes suppressed, and any other state goes back to 0.
  solid->data.rebuildState = solid->data.rebuildState == 0 ? SolidData::kRebuildSuppressed : 0;
  e->Draw(0);
  EntData* dependant = dependants.front();
  // The three steps depend on one another; the first failure skips the rest and leads to TakeBack.
  bool ok = dependant->Regenerate();
  if (ok) ok = LINK_MarkOutOfDate(1, dependant);
  if (ok) ok = RegenerateOutOfDate(true);
  // The selection moves from the member to the top state of the solid that uses it.
  e->Header.Selected = 0;
  Select(FindTopSolid(dependant, 0, 0));
  group.Close();
  RebuildFeatureTree(0);
  if (!ok) group.TakeBack();
  return ok ? 1 : 0;
}

}  // namespace

std::int16_t FeatureTreeProperties(EntData* entity) {
  if (gPropertiesGuard || !entity || !gSelect) return 0;
  gPropertiesGuard = 1;
  // Copies of the pick records, because the selection list is emptied before the dialog works on
  // this entity alone.
  const std::vector<PickRecord> saved(gSelect->SelList().begin(), gSelect->SelList().end());
  for (const PickRecord& r : saved)
    if (r.Entity) r.Entity->Header.Selected = 0;
  // Drops by the Selected mark, so the marks have to be cleared first.
  gSelect->DropUnselected();
  gSelect->AddWholeRecord(entity, 3, 1, 1);
  EntEditDlgCommand(1);
  entity->Header.Selected = 0;
  gSelect->DropUnselected();
  // An entity deleted while the dialog was open is not put back into the selection.
  for (const PickRecord& r : saved)
    if (r.Entity && !r.Entity->Header.Deleted) gSelect->AddRecord(r, 1, 1);
  gPropertiesGuard = 0;
  return 1;
}

std::int16_t FeatureTreeRegenerate(EntData* entity) {
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  if (!entity) return 0;
  // The root entities are noted now, since RebuildFeatureTree replaces the nodes they are read
  // from. They are selected again after the regeneration.
  std::vector<EntData*> roots;
  if (page)
    for (const auto& node : page->Nodes()) {
      EntData* e = node.item->Entity();
      if (!e) continue;
      e->Header.Selected = 0;
      if (!node.item->parentItem) roots.push_back(e);
    }
  if (entity->Header.Kind == EntKind::kSolid) {
    // A history object stands for its chain, so the solid that owns it is regenerated instead.
    if (entity->Header.SubType == kDEFeatTreeCommandsHistorySubtype) entity = HistoryOwner(entity);
    if (!entity) return 0;
    LINK_MarkOutOfDate(1, entity);
    RebuildFeatureChain(entity, 1);
  } else {
    entity->Regenerate();
  }
  if (gSelect) {
    gSelect->DropUnselected();
    for (EntData* root : roots) {
      // A solid marked as a member is replaced by the current top state of its chain, which may
      // have changed. If no owner or top is found, that root is passed over.
      if (root->Header.Member && root->Header.Kind == EntKind::kSolid) {
        if (root->Header.SubType == kDEFeatTreeCommandsHistorySubtype) root = HistoryOwner(root);
        root = root ? FindTopSolid(root, 0, 0) : nullptr;
      }
      if (root && !root->Header.Deleted) gSelect->Select(root, 0, 1, 0);
    }
  }
  RebuildFeatureTree(0);
  if (const DesignExplorerHooks& hooks = GetDesignExplorerHooks(); hooks.layoutDataEntryBar) hooks.layoutDataEntryBar();
  return 1;
}

void SuppressDependentFeatures(EntData* entity) {
  // Ends the walk if the successors ever lead back to a state already visited.
  std::unordered_set<EntData*> met{entity};
  std::vector<EntData*> suppressed{entity};
  for (EntData* next = ChainSuccessor(entity); next && met.insert(next).second; next = ChainSuccessor(next)) {
    EntData* parent = ReferencedFeature(next);
    bool placedOnSuppressed = false;
    // The list grows during the walk, so suppression spreads. With A suppressed, B placed on A and
    // C placed on B both follow, while D placed on an unsuppressed state is kept.
    for (EntData* s : suppressed) placedOnSuppressed = placedOnSuppressed || s == parent;
    if (!placedOnSuppressed) continue;
    SolidClass* solid = AsSolid(next);
    if (!solid) continue;
    Record(next, 6, 0);
    solid->data.rebuildState = SolidData::kRebuildSuppressed;
    LINK_MarkOutOfDate(1, next);
    suppressed.push_back(next);
  }
}

// Works as a toggle: a feature already suppressed is handed to FeatureTreeUnsuppress, and a group
// feature's member to SuppressMember.
std::int16_t FeatureTreeSuppress(EntData* entity) {
  SolidClass* solid = AsSolid(entity);
  if (!solid) return 0;
  if (entity->Header.SubType == kDEFeatTreeCommandsGroupFeatureSubtype) return SuppressMember(entity);
  if (solid->data.rebuildState == SolidData::kRebuildSuppressed) return FeatureTreeUnsuppress(entity);
  std::vector<EntData*> chain;
  if (!ChainFrom(entity, chain)) return 0;
  FeatureTreeGroup group(kSuppressGroup);
  // Read before the state is overwritten two lines below, because it decides how the rest is
  // rebuilt.
  const bool hadFailed = solid->data.rebuildState == SolidData::kRebuildFailed;
  Record(entity, 6, 0);
  solid->data.rebuildState = SolidData::kRebuildSuppressed;
  // Done before the rebuild, so that the rebuild does not meet active features placed on one that
  // is now suppressed.
  SuppressDependentFeatures(entity);
  EntData* top = FindTopSolid(FindRootSolid(entity), 0, 0);
  entity->Draw(0);
  if (top) top->Draw(0);
  LINK_MarkOutOfDate(1, entity);
  bool ok = false;
  // A feature that had failed skips the chain rebuild. What is out of date is regenerated instead,
  // and the suppression counts as done whatever that answers.
  if (hadFailed || RebuildSolidsTolerant(chain)) {
    if (hadFailed) RegenerateOutOfDate(false);
    Select(FindTopSolid(FindRootSolid(entity), 0, 0));
    ok = true;
  }
  group.Close();
  RebuildFeatureTree(0);
  if (!ok) group.TakeBack();
  return ok ? 1 : 0;
}

std::int16_t FeatureTreeCanUnsuppress(EntData* entity) {
  EntData* parent = ReferencedFeature(entity);
  // The feature needs the state it was placed on. While that one is out of date or suppressed, the
  // user is told its name and nothing changes.
  if (parent && IsOutOfDateOrSuppressed(parent)) {
    Tell(kUnsuppressRefused, kUnsuppressCaption, NameOf(parent) + "!", " ");
    return 0;
  }
  return 1;
}

std::int16_t FeatureTreeUnsuppress(EntData* entity) {
  SolidClass* solid = AsSolid(entity);
  if (!solid || !FeatureTreeCanUnsuppress(entity)) return 0;
  std::vector<EntData*> chain;
  if (!ChainFrom(entity, chain)) return 0;
  // Taken before the state changes, so that the former top can be selected again if the restoring
  // fails.
  EntData* oldTop = FindTopSolid(entity, 0, 0);
  FeatureTreeGroup group(kUnsuppressGroup);
  Record(entity, 2, 0);
  Record(entity, 6, 0);
  // An interim state for the duration of the rebuild. It becomes normal after success and goes
  // back to suppressed after failure.
  solid->data.rebuildState = SolidData::kRebuildRestoring;
  // For this subtype the state before it is marked too, so that it is regenerated along with the
  // feature.
  if (entity->Header.SubType == kSectionFeatureSubtype)
    if (EntData* previous = ChainPredecessor(entity)) LINK_MarkOutOfDate(1, previous);
  if (oldTop) oldTop->Draw(0);
  bool failed = false;
  if (RebuildSolidsTolerant(chain)) {
    entity->Header.Selected = 0;
    solid->data.rebuildState = SolidData::kRebuildNormal;
    solid->SyncAttachedLists(1);
    if (EntData* top = FindTopSolid(entity, 0, 0)) {
      LINK_MarkOutOfDate(1, entity);
      // The chain may rebuild and the top still fail to regenerate. That counts as a failure and
      // takes the whole group back.
      if (top->Regenerate())
        Select(top);
      else
        failed = true;
    }
  } else {
    failed = true;
    solid->data.rebuildState = SolidData::kRebuildSuppressed;
  }
  group.Close();
  if (failed) {
    group.TakeBack();
    Select(oldTop);
  }
  RebuildFeatureTree(0);
  return failed ? 0 : 1;
}

// Refuses, with a message, a target that is not a solid, a history object on either side, a place
// the feature already has, and a place before the state it was built on. Expects the chain to
// begin no later than the target.
std::int16_t FeatureTreeCanReorder(EntData* entity, EntData* target, const std::vector<EntData*>& chain) {
  const auto refuse = [](std::uint32_t text, const std::string& name, const char* join) {
    Tell(text, kReorderCaption, name, join);
    return std::int16_t{0};
  };
  if (!target || target->Header.Kind != EntKind::kSolid) return refuse(kReorderNotSolid, NameOf(target), ": ");
  if (target->Header.SubType == kDEFeatTreeCommandsHistorySubtype ||
      entity->Header.SubType == kDEFeatTreeCommandsHistorySubtype)
    return refuse(kReorderNotSolid, NameOf(target), ": ");
  // The entity already comes directly after the target, so the move would change nothing.
  if (ChainSuccessor(target) == entity) return refuse(kReorderAlreadyFollows, std::string(), "");
  // The state the feature was placed on must stay before it: at or before
  // the target.
  if (EntData* parent = ReferencedFeature(entity); parent && !IsAtOrBefore(parent, target, chain))
    return refuse(kReorderBeforeParent, NameOf(parent), ":");
  return 1;
}

// Both records are made for each state before its marks change, so that taking the group back
// restores them. Out of date makes the following rebuild cover the whole list.
void FeatureTreePrepareChain(const std::vector<EntData*>& chain) {
  for (EntData* e : chain) {
    Record(e, 2, 0);
    Record(e, 6, 0);
    e->Header.OutOfDate = 1;
    e->Header.Selected = 0;
  }
}

std::int16_t FeatureTreeReorder(EntData* entity) {
  const DesignExplorerHooks& hooks = GetDesignExplorerHooks();
  if (!entity || !hooks.pickChainTarget) return 0;
  EntData* target = hooks.pickChainTarget(entity);
  if (!target) return 0;
  return FeatureTreeReorderTo(entity, target);
}

// Moves the entity to the place right after the target and rebuilds the part of the chain
// affected. Nothing is recorded until FeatureTreeCanReorder has agreed.
std::int16_t FeatureTreeReorderTo(EntData* entity, EntData* target) {
  EntData* top = FindTopSolid(entity, 0, 0);
  EntData* first = FirstInChain(entity, target);
  if (!first) first = entity;
  // Goes one state further back, so the rebuild starts from a state the move does not touch.
  // Moving D after B in A, B, C, D starts from A.
  if (EntData* previous = ChainPredecessor(first)) first = previous;
  std::vector<EntData*> chain;
  if (!ChainFrom(first, chain) || !FeatureTreeCanReorder(entity, target, chain)) {
    RebuildFeatureTree(0);
    return 0;
  }
  FeatureTreeGroup group(kReorderGroup);
  // The chain is brought up to date before the move; if that fails, the move is not tried.
  bool ok = RebuildFeatureChain(first, 0) && ChainMoveState(entity, target);
  if (ok) {
    // Collected again, because the move has changed the order and the rebuild needs the new one.
    ChainFrom(first, chain);
    FeatureTreePrepareChain(chain);
    ok = RebuildSolids(chain);
    if (ok) {
      if (top) top->Draw(5);
      if (EntData* newTop = FindTopSolid(entity, 0, 0)) {
        // The solid now on top is no longer an input of a later state, so its member mark is
        // cleared and it becomes selectable.
        newTop->Header.Member = 0;
        newTop->Header.Selected = 1;
        newTop->Draw(5);
      }
    }
  }
  group.Close();
  // A move that could not be made or rebuilt leaves the chain as it was.
  if (!ok) {
    group.TakeBack();
    RebuildFeatureTree(0);
    return 0;
  }
  RebuildFeatureTree(0);
  return 1;
}

// Frees the tool bodies of a union, intersection or subtraction before the feature goes. Other
// subtypes return without change.
void FeatureTreeReleaseTools(EntData* entity) {
  std::uint8_t kind = 0;
  switch (entity->Header.SubType) {
    case 200: kind = LINK_SOLID_UNION; break;
    case 201: kind = LINK_SOLID_INTERSECT; break;
    case 202: kind = LINK_SOLID_SUBTRACT; break;
    default: return;
  }
  // Gathered first, since unlinking alters the list being walked.
  std::vector<EntData*> sources;
  for (const LinkRecord* r = entity->Links; r; r = r->next)
    if (r->direction == 2 && r->kind == kind && r->other) sources.push_back(r->other);
  // Starts at 1: the first source is the body the feature worked on and stays linked to it. With
  // one body and two tools, the two tools are released.
  for (std::size_t i = 1; i < sources.size(); ++i) {
    EntData* tool = sources[i];
    Record(tool, 5, UndoFlag::kReleaseMember);
    tool->Draw(1);
    if (gUndoRecorder) {
      // The links of both ends are recorded before they are cut, so that undo can join them again.
      gUndoRecorder->RecordLinks(tool);
      gUndoRecorder->RecordLinks(entity);
    }
    LINK_Unlink(tool, entity);
  }
}

void FeatureTreeShowSurfaceInputs(EntData* entity) {
  if (entity->Header.SubType != 223) return;
  for (const LinkRecord* r = entity->Links; r; r = r->next)
    if (r->direction == 2 && r->kind == LINK_SOLID_SURFACE && r->other) {
      Record(r->other, 5, UndoFlag::kReleaseMember);
      r->other->Draw(1);
    }
}

// Regenerates what is out of date and takes states that fail out of their chains. Taking one out
// can affect others, so passes repeat until one bypasses nothing: a pass that bypasses two states
// is followed by another, and if that finds none the answer is 2.
int FeatureTreeRegenerateBypassed() {
  if (!gEntList) return 0;
  int bypassed = 0;
  std::unordered_set<EntData*> refused;
  for (int pass = 0; pass < kMostBypassPasses; ++pass) {
    bool failed = false;
    for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
      EntData* e = el->GetEnt();
      // An entity that could neither be regenerated nor bypassed is not tried again; without this
      // the loop would meet it in every pass.
      if (!e || e->Header.Deleted || !e->Header.OutOfDate || refused.count(e)) continue;
      if (e->Regenerate()) continue;
      // A state that cannot be taken out of its chain is left as it is.
      if (ChainBypassState(e)) {
        ++bypassed;
        failed = true;
      } else {
        refused.insert(e);
      }
    }
    if (!failed) return bypassed;
  }
  Log::Warning("Regeneration after a deletion stopped after " + std::to_string(kMostBypassPasses) + " passes");
  return bypassed;
}

void FeatureTreeSelectAfterDelete(EntData* previous, EntData* deleted) {
  EntData* top = FindTopSolid(previous, 0, 0);
  if (!top) return;
  Select(top);
  // The selection list is changed only if it held the deleted entity. That entry is removed first
  // and the new top then takes its place.
  if (!gSelect || !gSelect->Contains(deleted)) return;
  gSelect->Forget(deleted, 0);
  gSelect->Select(top, 0, 1, 0);
}

// Deletes a state of these two subtypes together with the states after it, and frees its inputs.
// Other subtypes answer 0, on which FeatureTreeDelete goes on to FeatureTreeDeleteFeature.
std::int16_t FeatureTreeDeleteChain(EntData* entity) {
  if (entity->Header.SubType != 226 && entity->Header.SubType != 223) return 0;
  // The inputs are noted while the links still exist; the loop below removes them.
  std::vector<EntData*> sources;
  for (const LinkRecord* r = entity->Links; r; r = r->next)
    if (r->direction == 2 && r->other) sources.push_back(r->other);
  std::vector<EntData*> chain;
  if (!ChainFrom(entity, chain)) return 0;
  FeatureTreeGroup group(kDeleteChainGroup);
  for (EntData* state : chain) {
    Record(state, 2, 0);
    state->Header.SetDeleted(2);
    // Comes before the links are removed, while they still lead to the dependants.
    LINK_MarkOutOfDate(1, state);
    LINK_RemoveLinks(state, true, false);
    state->Draw(5);
  }
  for (EntData* source : sources)
    if (source->Header.Member) {
      Record(source, 2, 0);
      source->Header.Member = 0;
      source->Draw(5);
      source->Header.Selected = 1;
    }
  group.Close();
  RebuildFeatureTree(0);
  return 1;
}

// Takes one state out of its chain and lets the later ones continue from the state before it.
// Without a source, or without a top state, nothing is done.
std::int16_t FeatureTreeDeleteFeature(EntData* entity) {
  EntData* previous = nullptr;
  LINK_FindNext(entity, nullptr, 2, LINK_ALL, &previous);
  if (!previous) return 0;
  EntData* top = FindTopSolid(previous, 0, 0);
  if (!top) return 0;
  const bool isTop = entity == top;
  // Later states exist, so the model is first brought up to date; failures after the bypass then
  // come from the removal.
  if (!isTop) RegenerateOutOfDate(true);
  top->Draw(4);
  EntData* holder = SolidFeatureRebuild(entity, 0);
  if (holder && holder != entity) LINK_MarkOutOfDate(1, holder);
  FeatureTreeGroup group(kDeleteFeatureGroup);
  Record(entity, 2, 0);
  // Both calls find the inputs through the feature's own source links, so they run before the
  // bypass.
  FeatureTreeReleaseTools(entity);
  FeatureTreeShowSurfaceInputs(entity);
  bool ok = ChainBypassState(entity);
  if (ok) {
    // Later states that cannot be rebuilt without the feature are bypassed as well, instead of
    // making the deletion fail.
    if (!isTop) FeatureTreeRegenerateBypassed();
    LINK_MarkOutOfDate(0, previous);
    if (!isTop) ok = RegenerateOutOfDate(true);
    if (isTop && holder && holder != entity) holder->Regenerate();
  }
  if (ok) {
    if (top->Header.Member && !isTop) Record(top, 5, UndoFlag::kReleaseMember);
    // The previous state becomes the visible solid and takes over the layer of the deleted top.
    if (isTop) previous->Header.LayerId = top->Header.LayerId;
    FeatureTreeSelectAfterDelete(previous, entity);
    RebuildFeatureTree(0);
  }
  group.Close();
  if (!ok) {
    Tell(kDeleteFailed, kDeleteCaption);
    group.TakeBack();
  }
  return ok ? 1 : 0;
}

std::int16_t FeatureTreeDelete(EntData* entity) {
  if (!entity) return 0;
  // The topmost source: up through first sources, each entity met once.
  EntData* root = nullptr;
  // Holds the entities already visited, so a cycle of first sources ends the climb.
  std::unordered_set<EntData*> met{entity};
  for (EntData* at = entity;;) {
    EntData* source = nullptr;
    LINK_FindNext(at, nullptr, 2, LINK_ALL, &source);
    if (!source || !met.insert(source).second) break;
    root = at = source;
  }
  if (entity->Header.Kind == EntKind::kSolid) {
    // Tried first: 0 means the subtype is not deleted as a whole chain, and the single feature is
    // removed instead.
    if (FeatureTreeDeleteChain(entity)) return 1;
    return FeatureTreeDeleteFeature(entity);
  }
  if (entity->Header.Kind == EntKind::kRenderProps || entity->Header.Kind == EntKind::kAuxView) {
    {
      // The inner block ends the group's lifetime before the selection and the tree are updated.
      FeatureTreeGroup group(entity->Header.Kind == EntKind::kRenderProps ? kDeleteRenderGroup : kDeleteViewGroup);
      LINK_RemoveLinks(entity, true, false);
      Record(entity, 2, 0);
      entity->Header.SetDeleted(2);
    }
    // The topmost source found above is selected, since the deleted entity can no longer be.
    if (gSelect && root) gSelect->Select(root, 1, 1, 1);
    RebuildFeatureTree(0);
  }
  return 1;
}

namespace {

constexpr std::uint32_t kMoveHoleGroup = 1102, kMoveHoleFailed = 1105, kMoveHoleCaption = 1104;

bool IsHole(const EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid && e->Header.SubType >= 212 && e->Header.SubType <= 215;
}

}  // namespace

// Puts the hole at a point already known to lie on a face and rebuilds what depends on it. Point,
// face and face parameters must belong together; FeatureTreeMoveHoleToTyped computes them for a
// typed point.
std::int16_t FeatureTreeMoveHoleTo(EntData* hole, EntData* top, const Pt3D& point, int faceId, double u, double v) {
  SolidClass* solid = AsSolid(hole);
  if (!IsHole(hole) || !solid || hole->NumDefPts < 1) return 0;
  bool ok = false;
  {
    FeatureTreeGroup group(kMoveHoleGroup);
    // Recorded before the point and the face data change, so that TakeBack can restore the old
    // position.
    Record(hole, 6, 0);
    if (top) top->Draw(4);
    hole->AssignPoints(&point, 1);
    solid->data.auxIndex = faceId;
    solid->data.params[5] = u;
    solid->data.params[6] = v;
    LINK_MarkOutOfDate(1, hole);
    // The hole itself must succeed before the rest is regenerated.
    ok = hole->Regenerate() && RegenerateOutOfDate(true);
    group.Close();
    if (!ok) {
      Tell(kMoveHoleFailed, kMoveHoleCaption);
      group.TakeBack();
      if (gUndo) gUndo->UpdateUndoMenu(false);
    }
  }
  if (top) top->Draw(1);
  return ok ? 1 : 0;
}

std::int16_t FeatureTreeMoveHoleToTyped(EntData* hole, EntData* top, const Pt3D& typed) {
  // The nearest point is sought on the solid as it was before the hole, whose faces are not yet
  // cut by it. The given top serves when the hole has no predecessor.
  EntData* faces = ChainPredecessor(hole);
  if (!faces) faces = top;
  Pt3D nearest;
  double u = 0, v = 0;
  int faceId = -1;
  // Just the answer 1 counts as a point found; otherwise the hole stays where it is.
  if (!faces || ClosestPointOnEntityFaces(faces, typed, &nearest, &u, &v, &faceId) != 1) return 0;
  return FeatureTreeMoveHoleTo(hole, top, nearest, faceId, u, v);
}

// Set to 1 while the hole position is being picked and back to 0 straight after, before the result
// is used.
std::int16_t gFeatureTreeHolePick = 0;

std::int16_t FeatureTreeMoveHole(EntData* hole, EntData* top) {
  const DesignExplorerHooks& hooks = GetDesignExplorerHooks();
  if (!IsHole(hole) || hole->NumDefPts < 1 || !hooks.pickHolePosition) return 0;
  EntData* solid = FindTopSolid(hole, 0, 0);
  if (!solid) return 0;
  // The pick starts from the hole's present position.
  Pt3D point = hole->Pts[0];
  int faceId = -1;
  double u = 0, v = 0;
  gFeatureTreeHolePick = 1;
  const short picked = hooks.pickHolePosition(hole, solid, &point, &faceId, &u, &v);
  gFeatureTreeHolePick = 0;
  // Answer 1 brings a point with its face and parameters, ready to use. Answer 2 brings just a
  // typed point, which must first be put onto a face. Other answers leave the hole unmoved.
  switch (picked) {
    case 1: return FeatureTreeMoveHoleTo(hole, top, point, faceId, u, v);
    case 2: return FeatureTreeMoveHoleToTyped(hole, top, point);
    default: return 0;
  }
}
