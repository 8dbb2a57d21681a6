/*
 * Carries out the Group menu on the visible selected entities. The commands collect them into a
 * vector first, because selecting, unselecting and linking change the state the list walk tests.
 * Changes to entities are recorded for undo under a named group: UndoStep holds it open for
 * grouping, locking and unlocking, while ungrouping opens it by hand once a first group is really
 * to be broken up.
 */
#include "cad_entities/core/commands/GroupCommands.h"

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntRedrawInfo.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "misc/SelectSet.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kGroupCommandsTextNothingSelected = 696;
constexpr std::uint32_t kTextGroupUndo = 914;
constexpr std::uint32_t kTextUngroupUndo = 915;
constexpr std::uint32_t kTextLockUndo = 916;
constexpr std::uint32_t kTextUnlockUndo = 917;
constexpr int kTextUnlockPrompt = 918;
constexpr std::uint32_t kGroupCommandsTextDependantsQuestion = 3111;
constexpr std::uint32_t kTextUngroupTitle = 3112;
constexpr std::uint32_t kTextLayersQuestion = 3116;
constexpr short kFullExtents = 17;

enum class LayerAnswer { kSame, kYes, kNo };

// Opens a named undo group for its lifetime when there is an undo manager.
class UndoStep {
 public:
  // The flag remembers whether a group was really opened, so the destructor closes no group that
  // this object did not open. Early returns close it as well.
  explicit UndoStep(std::uint32_t nameId) {
    if (UndoManager* undo = gUndo) open_ = undo->BeginGroup(LanguageText(nameId).c_str(), 1);
  }
  ~UndoStep() {
    if (open_) gUndo->CloseGroup();
  }
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

 private:
  bool open_ = false;
};

std::vector<EntData*> VisibleSelected() {
  std::vector<EntData*> out;
  if (!gEntList) return out;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (EntData* e = el->GetEnt(); e && e->Header.Selected && e->IsVisible()) out.push_back(e);
  return out;
}

bool NothingSelected() {
  if (CountSelected(1) != 0) return false;
  ShowStatusText(1, kGroupCommandsTextNothingSelected);
  return true;
}

bool Ask(std::uint32_t question) {
  return ShowMessageBox(kMessageBoxQuestion, LanguageText(question).c_str(), LanguageText(kTextUngroupTitle).c_str());
}

// Follows the links from the group to its children and stops at the first live solid or kernel
// surface. Such a child makes UngroupSelection ask before it breaks the group.
bool HasBodyDependant(EntData* group) {
  EntData* child = nullptr;
  for (LinkRecord* r = LINK_FindNext(group, nullptr, LinkDirection::kToChild, LINK_ALL, &child); r;
       r = LINK_FindNext(group, r, LinkDirection::kToChild, LINK_ALL, &child)) {
    if (!child || child->Header.Deleted) continue;
    if (child->Header.Kind == EntKind::kSolid || child->Header.Kind == EntKind::kKernelSurface) return true;
  }
  return false;
}

// The question comes up at the first member whose layer differs from the group's, so at most once
// per group. When all layers agree, nothing is asked.
LayerAnswer AskMemberLayers(const GroupClass& group) {
  for (EntData* member : group.Members())
    if (member->Header.LayerId != group.Header.LayerId)
      return Ask(kTextLayersQuestion) ? LayerAnswer::kYes : LayerAnswer::kNo;
  return LayerAnswer::kSame;
}

void MoveMembersToGroupLayer(GroupClass* group) {
  for (EntData* member : group->Members()) {
    group->UndoAction(5, UndoFlag::kLayer);
    member->Header.LayerId = group->Header.LayerId;
  }
}

void Ungroup(GroupClass* group) {
  // The deletion is recorded while the group still has its links and members.
  group->UndoAction(5, UndoFlag::kDelete);
  gSelect->Unselect(group, 1, 0, 1);
  // A copy of the member list is needed: the loop below unlinks the members one after another.
  const std::vector<EntData*> members = group->LiveMembers();
  for (EntData* member : members) gSelect->Select(member, 0, 1, 0);
  for (EntData* member : members) {
    // Recorded before the link is cut, while the member still belongs to the group.
    if (UndoManager* undo = gUndo) undo->RecordUngroup(group, member);
    LINK_Unlink(member, group);
    GroupClass::ReleaseMember(member);
    member->Header.Drawn = 1;
    member->Draw(1);
    member->ComputeExtents(kFullExtents);
  }
  // The group's remaining links are visited and removed last, after the members have been
  // released.
  LINK_VisitLinks(group, true, false);
  LINK_RemoveLinks(group, true, false);
}

void SetLocked(const std::vector<EntData*>& entities, std::uint8_t flag, bool unselect) {
  for (EntData* e : entities) {
    e->UndoAction(2, 0);
    e->Header.Locked = flag;
    if (unselect && gSelect) gSelect->Unselect(e, 1, 1, 1);
  }
}

}  // namespace

bool FillGroupFromSelection(GroupClass* group) {
  if (!group) return false;
  std::vector<EntData*> members;
  // Entities that already have an owner are left out, so a member of another group is not taken
  // away from it.
  for (EntData* e : VisibleSelected())
    if (e != group && e->Header.Owner == 0) members.push_back(e);
  group->Transparent = 0;
  // The members' state is recorded before AddMembers makes them part of the group.
  for (EntData* e : members) e->UndoAction(2, 0);
  group->AddMembers(members);
  for (EntData* e : members) {
    e->Header.Selected = 0;
    const std::uint8_t* flag = EntTransparencyFlag(e);
    // The first non-zero transparency flag wins: with member flags 0, 2, 1 the group gets 2.
    if (!group->Transparent && flag && *flag) group->Transparent = *flag;
  }
  if (members.empty()) return false;
  const RGBColor colour = members.front()->Header.Pen.Color;
  bool oneColour = true;
  // The group takes a pen colour just when all members share it; one member of another colour
  // leaves the group's pen as it was.
  for (EntData* e : members) oneColour = oneColour && e->Header.Pen.Color == colour;
  if (oneColour) group->Header.Pen.SetColor(colour);
  return true;
}

short GroupSelection() {
  if (NothingSelected()) return 0;
  auto* group = new GroupClass;
  // Declared before the first early return, so the undo group is closed on failure too.
  const UndoStep step(kTextGroupUndo);
  group->Header.SetSubType(GroupClass::kPlain);
  // The group is not in the entity list yet at this point, so deleting it here is enough to drop
  // it.
  if (!FillGroupFromSelection(group) || !gEntList) {
    delete group;
    return 0;
  }
  Pt3D min, max;
  group->ComputeBox(kFullExtents, &min, &max);
  gEntList->Append(group);
  if (gSelect) gSelect->Select(group, 1, 1, 1);
  // Recorded once the group has its members and its place in the list.
  group->UndoAction(3, 0);
  return 1;
}

short UngroupSelection() {
  if (NothingSelected() || !gEntList || !gSelect) return 0;
  std::vector<GroupClass*> groups;
  for (EntData* e : VisibleSelected())
    if (auto* group = dynamic_cast<GroupClass*>(e)) groups.push_back(group);
  bool started = false, movedLayers = false, undoOpen = false;
  for (GroupClass* group : groups) {
    // Asked before anything is opened: if the user declines for every group, there is neither an
    // undo group nor a redraw bracket, and the result is 0. A declined group is skipped and the
    // others go on.
    if (HasBodyDependant(group) && !Ask(kGroupCommandsTextDependantsQuestion)) continue;
    if (!started) {
      RedrawBracket(1);
      if (UndoManager* undo = gUndo) undoOpen = undo->BeginGroup(LanguageText(kTextUngroupUndo).c_str(), 1);
      started = true;
    }
    // A yes holds for the groups still to come, which are not asked about again. A no does not
    // carry over: the next group with differing layers asks anew.
    if (!movedLayers) movedLayers = AskMemberLayers(*group) == LayerAnswer::kYes;
    if (movedLayers) MoveMembersToGroupLayer(group);
    Ungroup(group);
  }
  if (!started) return 0;
  if (undoOpen) gUndo->CloseGroup();
  RedrawBracket(2);
  return 1;
}

short LockSelection(std::uint8_t flag) {
  if (NothingSelected()) return 0;
  const UndoStep step(kTextLockUndo);
  // The entities are unselected as they are locked, which the collected vector allows without
  // upsetting the walk.
  SetLocked(VisibleSelected(), flag, true);
  return 1;
}

void UnlockSelected() {
  const UndoStep step(kTextUnlockUndo);
  SetLocked(VisibleSelected(), 0, false);
}

short UnlockPicked() {
  if (!gSelect) return 0;
  // Locked entities are let through in a copy of the request, so the current request keeps its own
  // setting.
  SelectRequest request = gCurrentRequest;
  request.PickLocked = 1;
  // The text is copied before the prompt replaces it on the status line, and is shown again
  // whether or not something was picked.
  const std::string kept = LastStatusMessage() ? LastStatusMessage() : "";
  ShowStatusText(1, kTextUnlockPrompt);
  const bool picked = gSelect->SelectEntities(request, 1, 0) != 0;
  // Works on the visible selected entities, so the pick has to have selected them first.
  if (picked) UnlockSelected();
  ShowStatusMessage(1, 0, kept.c_str());
  return picked ? 1 : 0;
}

short GroupMenuCommand(short item) {
  switch (item) {
    case 1: GroupSelection(); return 0;
    case 2: UngroupSelection(); return 0;
    case 3: LockSelection(1); return 0;
    case 4: UnlockPicked(); return 0;
    default: return item;
  }
}
