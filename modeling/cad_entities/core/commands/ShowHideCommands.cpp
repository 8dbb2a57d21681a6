/*
 * Changes the shown flags of entities in the current entity list. Each command walks the list,
 * filters the entities and hands the matches to a local FlagGroup, which records them for undo and
 * closes its group when the command returns. The two parent commands gather the picks first and
 * then climb the links with WalkParents. HiddenForPicking stands apart: it writes flags and
 * colours directly, so each Begin has to be matched by an End.
 */
#include "cad_entities/core/commands/ShowHideCommands.h"

#include <unordered_set>

#include "base/LanguageText.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "preferences/ColorPrefs.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kGroupShow = 513;
constexpr std::uint32_t kGroupHide = 515;
constexpr std::uint32_t kGroupShowOnly = 517;
constexpr std::uint32_t kGroupShowAll = 519;
constexpr std::uint32_t kGroupInvert = 521;
constexpr std::uint32_t kGroupShowParents = 3327;
// Marks the entity's screen area for repaint.
constexpr short kInvalidate = 5;
constexpr short kAllExtents = 28;

// Either mark is enough to keep an entity out of the candidates and to keep WalkParents from
// changing it.
bool IsOwned(const EntData* e) { return e->Header.Member != 0 || e->Header.Owner != 0; }

// One command's undo group, opened at its first change and closed when the
// command ends, whatever way it ends.
class FlagGroup {
 public:
  explicit FlagGroup(std::uint32_t nameText) : nameText_(nameText) {}
  ~FlagGroup() {
    // A command that changed nothing never opened a group, so there is nothing to close.
    if (open_) gUndo->CloseGroup();
  }
  // A copy would close the same undo group a second time.
  FlagGroup(const FlagGroup&) = delete;
  FlagGroup& operator=(const FlagGroup&) = delete;

  void Hide(EntData* e) {
    // Marked for repaint while still shown. Show works the other way round, flag first, so that
    // the drawing and the extents find the entity shown.
    e->Draw(kInvalidate);
    Set(e, false);
  }
  void Show(EntData* e) {
    Set(e, true);
    e->Draw(kInvalidate);
    e->ComputeExtents(kAllExtents);
  }
  int Changes() const { return changes_; }

 private:
  void Set(EntData* e, bool shown) {
    // Without an undo manager, or when the group can't be opened, the flag is written directly and
    // can't be undone; the next change tries to open the group again.
    if (!open_ && gUndo) open_ = gUndo->BeginGroup(LanguageText(nameText_).c_str(), 1);
    if (open_)
      gUndo->RecordFlag(e, shown ? UndoFlag::kShow : UndoFlag::kHide);
    else
      e->Header.Shown = shown ? 1 : 0;
    ++changes_;
  }

  std::uint32_t nameText_;
  bool open_ = false;
  int changes_ = 0;
};

// The next element is read after fn returns, so fn may change flags but must not take the current
// element out of the list.
template <class Fn>
void ForEachEntity(Fn fn) {
  if (!gEntList) return;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (EntData* e = el->GetEnt()) fn(e);
}

RGBColor Background() {
  if (gColorPrefs) return *gColorPrefs->GetBackgroundColor();
  return RGBColor{255, 255, 255};
}

// Visits the parents of e along links of any kind, each entity once.
template <class Fn>
void WalkParents(EntData* e, std::unordered_set<const EntData*>* visited, Fn change) {
  // A cycle back to the picked entity leaves it as it is.
  visited->insert(e);
  std::vector<EntData*> pending{e};
  while (!pending.empty()) {
    EntData* child = pending.back();
    pending.pop_back();
    EntData* parent = nullptr;
    // Parent links are numbered from 1; the walk of one child ends at the first number without a
    // link.
    for (int n = 1; LINK_GetPLink(child->Links, LINK_ALL, n, &parent); ++n) {
      if (!parent || !visited->insert(parent).second) continue;
      // An owned parent is left alone but still climbed through: if A is picked, its parent B is
      // owned and B's parent is C, then B stays as it is and C is changed.
      if (!IsOwned(parent)) change(parent);
      pending.push_back(parent);
    }
  }
}

}  // namespace

// Accepts null (answers false) and doesn't look at the shown flag, so callers test that
// themselves.
bool IsShowHideCandidate(const EntData* e) {
  return e && !e->Header.Deleted && !IsOwned(e) && EntLayerShown(e->Header.LayerId);
}

int HideSelectedEntities() {
  FlagGroup group(kGroupHide);
  ForEachEntity([&](EntData* e) {
    if (!e->IsVisible() || !e->Header.Selected) return;
    e->Header.Selected = 0;
    group.Hide(e);
  });
  if (group.Changes() && gSelect) gSelect->DropUnselected();
  return group.Changes();
}

int ShowSelectedEntities(EntData** lastShown) {
  FlagGroup group(kGroupShow);
  ForEachEntity([&](EntData* e) {
    // The shown flag is deliberately not tested: during the Show command HiddenForPicking has
    // already set it to 1, and a test would skip the very entities picked. *lastShown follows list
    // order, not pick order, and stays untouched when nothing qualifies.
    if (!IsShowHideCandidate(e) || !e->Header.Selected) return;
    if (lastShown) *lastShown = e;
    group.Show(e);
  });
  return group.Changes();
}

int ShowAllEntities() {
  FlagGroup group(kGroupShowAll);
  ForEachEntity([&](EntData* e) {
    if (IsShowHideCandidate(e) && !e->Header.Shown) group.Show(e);
  });
  return group.Changes();
}

int InvertShownEntities() {
  const bool sheet = IsDrawingContextActive();
  FlagGroup group(kGroupInvert);
  ForEachEntity([&](EntData* e) {
    if (!IsShowHideCandidate(e)) return;
    if (sheet && (e->Header.Kind == EntKind::kAuxView || !IsEntityInActiveContext(e))) return;
    if (e->Header.Shown) {
      // A hidden entity does not stay picked.
      e->Header.Selected = 0;
      group.Hide(e);
    } else {
      group.Show(e);
    }
  });
  if (group.Changes() && gSelect) gSelect->DropUnselected();
  return group.Changes();
}

// With nothing selected this hides everything visible in the active context. Selected entities are
// never touched, so the selection needs no tidying afterwards.
int HideUnselectedEntities() {
  FlagGroup group(kGroupShowOnly);
  ForEachEntity([&](EntData* e) {
    if (e->IsVisible() && IsEntityInActiveContext(e) && !e->Header.Selected) group.Hide(e);
  });
  return group.Changes();
}

int HideParentsOfSelected() {
  std::unordered_set<const EntData*> visited;
  FlagGroup group(kGroupHide);
  // Gathered before any change, because hiding a parent clears its flags and would alter which
  // entities the list walk still counts as picked.
  std::vector<EntData*> picked;
  ForEachEntity([&](EntData* e) {
    if (e->IsVisible() && e->Header.Selected) picked.push_back(e);
  });
  for (EntData* e : picked)
    WalkParents(e, &visited, [&](EntData* p) {
      if (!p->Header.Shown) return;
      p->Header.Selected = 0;
      group.Hide(p);
    });
  return group.Changes();
}

int ShowParentsOfSelected() {
  std::unordered_set<const EntData*> visited;
  FlagGroup group(kGroupShowParents);
  std::vector<EntData*> picked;
  // Taken from the pick list instead of the flags, so hidden picks count too. An entity listed
  // twice does no harm: on the second walk its parents are already in visited.
  if (gSelect)
    for (const PickRecord& r : gSelect->SelList())
      if (r.Entity) picked.push_back(r.Entity);
  for (EntData* e : picked)
    WalkParents(e, &visited, [&](EntData* p) {
      if (!p->Header.Shown && !p->Header.Deleted) group.Show(p);
    });
  return group.Changes();
}

RGBColor FadedColor(RGBColor c, RGBColor bg) {
  const auto fade = [](std::uint8_t own, std::uint8_t back) {
    // The cast cuts towards zero: own 0 on background 255 gives 255 - 51 = 204, while 103 on 100
    // gives 0.6, cut to 0, and stays 100. The result lies between both values, so it fits a byte.
    const int delta = static_cast<int>(0.2 * (static_cast<int>(own) - static_cast<int>(back)));
    return static_cast<std::uint8_t>(back + delta);
  };
  return RGBColor{fade(c.r, bg.r), fade(c.g, bg.g), fade(c.b, bg.b)};
}

bool HiddenForPicking::Begin() {
  // Undoes a round still open, so that the entries describe one round only and hold the entities'
  // own colours.
  End();
  const RGBColor background = Background();
  ForEachEntity([&](EntData* e) {
    if (!IsShowHideCandidate(e) || e->Header.Shown) return;
    // The colour must be stored before SetColor overwrites it. The entry keeps a plain pointer, so
    // the entity has to outlive the round.
    entries_.push_back({e, e->GetColor()});
    e->Header.Shown = 1;
    e->SetColor(FadedColor(entries_.back().color, background));
    e->ComputeExtents(kAllExtents);
    e->Draw(kInvalidate);
  });
  return !entries_.empty();
}

void HiddenForPicking::End() {
  for (const Entry& entry : entries_) {
    EntData* e = entry.entity;
    e->SetColor(entry.color);
    // Reads the selected flags as they are now: deselecting before End would hide the picked
    // entities again.
    if (!e->Header.Selected) {
      e->Header.Shown = 0;
      e->Draw(kInvalidate);
    }
  }
  // Makes a second End, such as the destructor's, do nothing.
  entries_.clear();
}
