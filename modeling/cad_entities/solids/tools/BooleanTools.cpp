/*
 * Combines picked solids into a new solid by union, subtraction or intersection. Each pass
 * collects picks in order, links them to a new result, and lets the result's rebuild run the
 * boolean; only an accepted result takes over attributes and decals while its inputs are hidden.
 * The pick order matters throughout: the first entity is the target and gives the result its
 * attributes. When the inputs are already feature-related, none is linked as primary and the
 * target's render properties and decals are carried over explicitly. Recording is grouped, so one
 * undo covers a whole operation.
 */
#include "cad_entities/solids/tools/BooleanTools.h"

#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/LanguageText.h"
#include "base/msglog.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidBooleanInputs.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Zero hides the tools after the cut, nonzero leaves them in place. SubtractPass resets it, but
// SubtractPicked uses it as it stands, so other callers must set it first.
std::int16_t gSubtractKeepTools = 0;
// Starts at a value different from -1, which the hook reads as Ctrl not being down.
int gSubtractLastCtrlStamp = -2;

namespace {

constexpr std::uint8_t kPrimaryInput = 4;
constexpr std::uint8_t kOtherInput = 1;
constexpr std::uint8_t kDroppedByTool = 2;
constexpr std::int16_t kMostTools = 1000;
constexpr std::uint8_t kReplaceSelection = 1;
constexpr std::uint8_t kAddToSelection = 2;
constexpr std::uint8_t kGroupMemberMark = 2;
constexpr short kKeepToolsStyle = 4;

bool IsGroup(const EntData* e) { return e && e->Header.IsType(EntKind::kGroup); }

void DeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

std::vector<EntData*> Picked() {
  // Records without an entity are skipped, so the list can be shorter than the selection's count;
  // callers check its size again.
  std::vector<EntData*> out;
  if (!gSelect) return out;
  for (const PickRecord& r : gSelect->SelList())
    if (r.Entity) out.push_back(r.Entity);
  return out;
}

// Solids (and groups) only, picking one that replaces the selection.
SelectRequest FirstRequest() {
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterAllow);
  request.RequiredCount = 1;
  request.MaxCount = 1;
  request.SelectValue = kReplaceSelection;
  request.CountPrompt = 0;
  return request;
}

// The tools are added to the target's selection; Shift picks more.
void ToToolRequest(SelectRequest& request) {
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  // The target stays selected, and so remains the first record when the tools are picked.
  // RequiredCount keeps the 1 from the first request.
  request.SelectValue = kAddToSelection;
  request.MaxCount = kMostTools;
  request.CountPrompt = 1;
}

bool BooleanToolsPick(const SelectRequest& request, std::uint32_t prompt) {
  ShowStatusText(1, static_cast<int>(prompt));
  gSelect->SelectEntities(request, 0, 0);
  // The count includes the target during the second pick, so true does not prove that a tool was
  // picked.
  return ToolChanged == 0 && gSelect->Count() > 0;
}

bool Related(EntData* target, const std::vector<EntData*>& picked) {
  // Starts at 1 because entry 0 is the picked target, or the group that the target came from.
  for (std::size_t i = 1; i < picked.size(); ++i)
    if (AreSolidsFeatureRelated(target, picked[i])) return true;
  return false;
}

bool Confirmed(std::uint32_t title) {
  const std::string text = LanguageText(kBooleanKeepQuestion);
  const std::string caption = LanguageText(title);
  return ShowMessageBox(kMessageBoxQuestion, text.c_str(), caption.c_str());
}

// The result's rebuild ran the boolean; a result whose inputs do not meet
// stays only when the user says so.
bool Built(SolidClass* result, std::uint32_t title) {
  // A failed rebuild or a missing body is refused without a question; the user is asked only about
  // a body whose S1 is 0.
  if (!result->Rebuild() || !result->data.body) return false;
  return result->data.S1 != 0 || Confirmed(title);
}

void Drop(SolidClass* result) {
  // The result has been through the append step by now, so it is unlinked and marked deleted, not
  // freed.
  LINK_RemoveLinks(result, false, false);
  result->Header.SetDeleted(kDroppedByTool);
}

void MoveDecalsOf(EntData* input, SolidClass* result) {
  if (!IsGroup(input)) {
    MoveRenderDecals(input, result);
    return;
  }
  // A group is expanded to its solids, and the decals are moved from each of them.
  std::vector<EntData*> members;
  CollectGroupSolids(input, members);
  for (EntData* member : members) MoveRenderDecals(member, result);
}

void DeleteDecalsOf(EntData* tool) {
  if (!IsGroup(tool)) {
    DeleteRenderDecals(tool);
    return;
  }
  std::vector<EntData*> members;
  CollectGroupSolids(tool, members);
  for (EntData* member : members) DeleteRenderDecals(member);
}

// Goes through UndoAction, so callers hide inputs while their undo group is open.
void Hide(EntData* input) { input->UndoAction(5, UndoFlag::kMakeMember); }

bool BeginGroup(std::uint32_t name, std::int16_t type) {
  // False without an undo manager too. Callers close a group only when this returned true, so
  // gUndo needs no second test there.
  return gUndo && gUndo->BeginGroup(LanguageText(name).c_str(), type);
}

void UnionPass() {
  SelectRequest request = FirstRequest();
  if (!BooleanToolsPick(request, kUnionTargetPrompt)) return;
  EntData* target = gSelect->SelList()[0].Entity;
  ToToolRequest(request);
  if (!BooleanToolsPick(request, kUnionToolsPrompt)) return;
  const std::vector<EntData*> picked = Picked();
  // The second pick may have changed the selection. The union goes on only if the first target
  // still leads and a different entity follows it.
  if (picked.size() < 2 || picked[0] != target || picked[1] == target) return;
  UnitePicked(picked);
}

}  // namespace

bool UnitePicked(const std::vector<EntData*>& picked) {
  if (picked.size() < 2 || !picked[0]) return false;
  EntData* target = picked[0];
  // A group target is treated like a related one: it is not linked as primary, and its looks are
  // copied by hand further down.
  const bool related = IsGroup(target) || Related(target, picked);

  auto* result = new (std::nothrow) SolidClass;
  if (!result) return false;
  result->Header.SubType = kUnionSubtype;
  for (std::size_t i = 0; i < picked.size(); ++i)
    LINK_AddLink(picked[i], result, LINK_SOLID_UNION, 0, i == 0 && !related ? kPrimaryInput : kOtherInput);
  if (gEntList) gEntList->Append(result);
  // Checked before the undo group is opened and before an input is touched, so a refused union
  // leaves no undo step and all inputs as they were.
  if (!Built(result, kUnionTitle)) {
    Drop(result);
    return false;
  }
  for (EntData* e : picked) e->Draw(0);
  const bool grouped = BeginGroup(kUnionUndoText, 0);
  EntData* source = target;
  if (IsGroup(target)) {
    std::vector<EntData*> members;
    CollectGroupSolids(target, members);
    CopyRenderProps(target, result, 0);
    if (members.empty())
      AssertFailed("GetGroupList.QTY == 0", __FILE__, __LINE__);
    else
      source = members.front();
  }
  CopyEntityAttributes(source, result);
  if (related) CopyRenderProps(source, result, 0);
  // For picks A, B, C the decals of B and C move to the result; A's move too only when the inputs
  // are related or A is a group.
  for (std::size_t i = related ? 0 : 1; i < picked.size(); ++i) MoveDecalsOf(picked[i], result);
  result->UndoAction(3, 0);
  for (EntData* e : picked) Hide(e);
  if (grouped) gUndo->CloseGroup();
  result->Draw(1);
  return true;
}

namespace {

// One result per target; false when the target's result was refused.
bool SubtractFrom(EntData* target, const std::vector<EntData*>& picked, std::vector<EntData*>& results,
                  std::unordered_set<EntData*>& hiddenTools) {
  // The target may be one solid of a picked group, so the test and the link use target, while the
  // loops over picked start at 1 to pass over the group.
  const bool related = Related(target, picked);
  auto* result = new (std::nothrow) SolidClass;
  if (!result) return false;
  result->Header.SubType = kSubtractSubtype;
  LINK_AddLink(target, result, LINK_SOLID_SUBTRACT, 0, related ? kOtherInput : kPrimaryInput);
  for (std::size_t i = 1; i < picked.size(); ++i) LINK_AddLink(picked[i], result, LINK_SOLID_SUBTRACT, 0, kOtherInput);
  if (gEntList) gEntList->Append(result);
  if (!Built(result, kSubtractTitle)) {
    // Results of earlier targets stay in the list; SubtractPicked decides whether the whole group
    // is taken back.
    Drop(result);
    return false;
  }
  CopyEntityAttributes(target, result);
  if (related) {
    CopyRenderProps(target, result, 0);
    MoveRenderDecals(target, result);
  }
  if (gSubtractKeepTools == 0)
    for (std::size_t i = 1; i < picked.size(); ++i) DeleteDecalsOf(picked[i]);
  results.push_back(result);
  // Each tool is hidden once, however many targets it cut.
  if (gSubtractKeepTools == 0)
    for (std::size_t i = 1; i < picked.size(); ++i)
      if (hiddenTools.insert(picked[i]).second) {
        picked[i]->Draw(0);
        Hide(picked[i]);
      }
  result->UndoAction(3, 0);
  result->Draw(1);
  return true;
}

void GroupResults(EntData* oldGroup, const std::vector<EntData*>& results) {
  auto* group = new (std::nothrow) GroupClass;
  // The results have already been recorded one by one, so without a group they simply remain
  // separate solids.
  if (!group) return;
  group->Header.SetSubType(GroupClass::kPlain);
  for (EntData* r : results) {
    group->AddMember(r);
    r->Header.Member = kGroupMemberMark;
  }
  CopyRenderProps(oldGroup, group, 0);
  if (gEntList) gEntList->Append(group);
  group->UndoAction(3, 0);
}

// False when the pass ended before anything was picked: the selection
// then stays as it was.
bool SubtractPass() {
  // Each pass starts with the tools being hidden; Ctrl must be pressed again to keep them.
  gSubtractKeepTools = 0;
  SelectRequest request = FirstRequest();
  if (!BooleanToolsPick(request, kSubtractTargetPrompt)) return false;
  EntData* target = gSelect->SelList()[0].Entity;
  ToToolRequest(request);
  if (globals) globals->SetControlKeyHook(SubtractKeepToolsHook);
  const bool picked = BooleanToolsPick(request, kSubtractToolsPrompt);
  // Removed before the outcome is examined, so the hook is gone even when the pick was broken off.
  if (globals) globals->SetControlKeyHook(nullptr);
  const std::vector<EntData*> inputs = Picked();
  if (picked && inputs.size() >= 2 && inputs[0] == target) SubtractPicked(inputs);
  // True even when nothing was built: a target had been picked, and the caller must clear the
  // selection.
  return true;
}

}  // namespace

bool SubtractPicked(const std::vector<EntData*>& inputs) {
  if (inputs.size() < 2 || !inputs[0]) return false;
  EntData* target = inputs[0];
  std::vector<EntData*> targets;
  if (IsGroup(target))
    CollectGroupSolids(target, targets);
  else
    targets.push_back(target);
  // A group without solids ends here, before an undo group is opened.
  if (targets.empty()) return false;
  const bool grouped = BeginGroup(kSubtractUndoText, 0);
  std::vector<EntData*> results;
  // Shared by all targets. Two targets cut by one tool hide it on the first cut; the insert fails
  // on the second.
  std::unordered_set<EntData*> hiddenTools;
  bool lastOk = false;
  for (EntData* t : targets) lastOk = SubtractFrom(t, inputs, results, hiddenTools);
  if (lastOk) {
    // Hides what was picked. For a group this is the group entity, and its results are gathered
    // into a new group with its render properties.
    Hide(target);
    if (IsGroup(target)) GroupResults(target, results);
  }
  const bool kept = grouped && gUndo->CloseGroup();
  // Everything this pass recorded goes when its last target failed; an
  // empty group was never kept, so nothing earlier is taken back.
  if (!lastOk && kept) DoUndoCommand(1);
  return lastOk;
}

namespace {

// False when more than two solids were selected: the selection stays.
bool IntersectPass() {
  SelectRequest request = gSelect->Mask;
  // Unlike the other two tools, groups are not accepted here.
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  request.RequiredCount = 2;
  request.CountPrompt = 0;
  if (!BooleanToolsPick(request, kIntersectPrompt)) return true;
  if (gSelect->Count() > 2) {
    const std::string text = LanguageText(kIntersectTwoOnlyText);
    const std::string caption = LanguageText(kIntersectTitle);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), caption.c_str());
    return false;
  }
  const std::vector<EntData*> picked = Picked();
  // The count above was at most two; this catches a selection with fewer usable entities.
  if (picked.size() != 2) return true;
  EntData* a = picked[0];
  EntData* b = picked[1];
  const bool related = AreSolidsFeatureRelated(a, b) != 0;
  auto* result = new (std::nothrow) SolidClass;
  if (!result) return true;
  result->Header.SubType = kIntersectSubtype;
  LINK_AddLink(a, result, LINK_SOLID_INTERSECT, 0, related ? kOtherInput : kPrimaryInput);
  LINK_AddLink(b, result, LINK_SOLID_INTERSECT, 0, kOtherInput);
  // The rebuild needs both links, so it runs after they are added. Its outcome is judged only
  // after the append, where both kinds of refusal end in Drop.
  const bool rebuilt = result->Rebuild() && result->data.body;
  if (gEntList) gEntList->Append(result);
  if (!rebuilt || (result->data.S1 == 0 && !Confirmed(kIntersectTitle))) {
    Drop(result);
    return true;
  }
  a->Draw(0);
  b->Draw(0);
  const bool grouped = BeginGroup(kIntersectUndoText, 0);
  // The first pick gives the attributes, although the intersection treats both solids alike.
  CopyEntityAttributes(a, result);
  if (related) CopyRenderProps(a, result, 0);
  for (std::size_t i = related ? 0 : 1; i < picked.size(); ++i) MoveRenderDecals(picked[i], result);
  Hide(a);
  Hide(b);
  result->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  result->Draw(1);
  return true;
}

}  // namespace

short SubtractKeepToolsHook(short) {
  const int stamp = globals ? globals->CtrlDownTime : -1;
  // -1 turns keeping off. A new stamp turns it on and shows the prompt in the other style; a
  // repeated stamp changes nothing, so holding Ctrl does not show the prompt again on each call.
  if (stamp == -1) {
    gSubtractKeepTools = 0;
  } else if (stamp != gSubtractLastCtrlStamp) {
    gSubtractLastCtrlStamp = stamp;
    ShowStatusText(kKeepToolsStyle, static_cast<int>(kSubtractToolsPrompt));
    gSubtractKeepTools = 1;
  }
  return 1;
}

void SolidUnionTool() {
  if (!gSelect) return;
  UnionPass();
  DeselectAll();
}

void SolidSubtractTool() {
  if (!gSelect) return;
  // A pass that ended before a target was picked keeps the selection for the user.
  if (SubtractPass()) DeselectAll();
}

void SolidIntersectTool() {
  if (!gSelect) return;
  // After the message about too many solids the selection is left, so the user can correct it
  // instead of picking again.
  if (IntersectPass()) DeselectAll();
}
