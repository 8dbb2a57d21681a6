#include "cad_entities/core/commands/DeleteSelection.h"

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/SelectionClipboard.h"
#include "misc/SelectSet.h"
#include "preferences/DrawingPrefs.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextDeleteGroup = 901;
constexpr std::uint32_t kTextDependantsQuestion = 904;
constexpr std::uint32_t kTextDependantsTitle = 905;
constexpr int kAskYesNo = 2;
constexpr std::uint8_t kInputSubtype = 204;
constexpr std::uint8_t kHistoryOnlySubtype = 53;
constexpr std::uint8_t kLinkRenderProps = 87;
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

void CollectAttachments(EntData* source, std::vector<EntData*>* out, int* count) {
  for (const std::uint8_t kind : {LINK_RENDER_DECAL, kLinkRenderProps}) {
    EntData* child = nullptr;
    for (int n = 1; LINK_GetCLink(source->Links, kind, n, &child); ++n) {
      if (!child) continue;
      child->Header.Selected = 1;
      if (out) out->push_back(child);
      ++*count;
    }
  }
}

// Whether a live entity of the list is selected; stops at the first.
bool AnySelected() {
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (const EntData* x = e->GetEnt(); x && !x->Header.Deleted && x->Header.Selected) return true;
  return false;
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
  std::vector<EntData*> sources;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->Header.Selected || x->Header.Deleted) continue;
    if (x->Header.Kind == EntKind::kSolid) {
      if (EntData* history = HistorySolid(x)) sources.push_back(history);
    } else if (x->Header.Kind == EntKind::kKernelSurface || x->Header.Kind == EntKind::kSurface) {
      sources.push_back(x);
    }
  }
  for (EntData* source : sources) CollectAttachments(source, added, &count);
  return count;
}

void PrepareDeletion() {
  if (!gEntList) return;
  std::vector<EntData*> selected;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt(); x && x->Header.Selected) selected.push_back(x);
  for (EntData* x : selected) {
    x->Draw(0);
    if (IsSubtype204Solid(x)) continue;
    if (EntData* history = HistorySolid(x)) history->Relink(true, false);
    if (x->Header.Kind == EntKind::kDimension && x->Header.Owner) {
      EntData* viewed = nullptr;
      if (LINK_GetPLink(x->Links, LINK_AUXVIEW_DIMENSION, 1, &viewed) ||
          LINK_GetCLink(x->Links, LINK_AUXVIEW_DIMENSION, 1, &viewed))
        if (viewed) viewed->Header.Selected = 1;
    }
    x->Relink(true, false);
  }
  if (EntData* head = gEntList->FirstEntity()) LINK_SettleHistory(head, true);
}

short ConfirmDeletion() {
  if (!gEntList) return 1;
  Outcome outcome = Outcome::kNothing;
  for (EntListElement* e = gEntList->Head(); e && outcome == Outcome::kNothing; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->Header.Selected || x->Header.Deleted || IsRenderAttachment(x) || IsSubtype204Solid(x)) continue;
    outcome = OutcomeOf(x);
  }
  if (outcome == Outcome::kNothing) return 1;
  if (outcome == Outcome::kQuestion &&
      !ShowMessageBox(kAskYesNo, LanguageText(kTextDependantsQuestion).c_str(),
                      LanguageText(kTextDependantsTitle).c_str()))
    return 0;
  PrepareDeletion();
  return 1;
}

int DeleteSelection(bool cut) {
  if (!gEntList || !AnySelected()) return 0;
  UndoManager* undo = gUndo;
  RedrawBracket(1);
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextDeleteGroup).c_str(), 1);
  SelectRenderDependents(nullptr);
  int deleted = 0;
  if (ConfirmDeletion()) {
    if (cut) ClipboardCopy(1);
    RemovePurgeable(nullptr);
    // One undo action for all the deletions, one for the hidden inputs.
    UndoActionRecord* deletions = nullptr;
    UndoActionRecord* members = nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x || !x->Header.Selected) continue;
      x->Draw(0);
      if (IsSubtype204Solid(x)) {
        if (!grouped || !undo->RecordFlagBatch(x, UndoFlag::kMakeMember, &members)) x->Header.Member = 1;
      } else {
        if (!grouped || !undo->RecordFlagBatch(x, UndoFlag::kDelete, &deletions)) x->Header.Deleted = 2;
        LINK_VisitLinks(x, grouped, true);
      }
      x->Header.Selected = 0;
      ++deleted;
    }
    if (gSelect) gSelect->DropUnselected();
    if (cut) MenuEnableItem(kEditMenuId, kPasteItem, true);
  }
  if (grouped) undo->CloseGroup();
  RedrawBracket(2);
  if (deleted && CurrentGeneralPrefs().AutoRegen && !RegenerateOutOfDate(false)) DoUndoCommand(1);
  return deleted;
}
