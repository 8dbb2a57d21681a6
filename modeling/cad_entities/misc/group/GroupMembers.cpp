// The walks over a group's members that other subsystems use.
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/misc/group/GroupWalk.h"
#include "math/EndToEnd.h"

namespace {

constexpr double kChainTolerance = 1e-4;

bool ListMembers(GroupClass* group, zolList* list, bool recurse, zolList* ownerList) {
  const GroupWalk walk(group);
  if (!walk.Entered()) return false;
  for (EntData* member : group->Members()) {
    auto* nested = dynamic_cast<GroupClass*>(member);
    if (recurse && nested) {
      ListMembers(nested, list, recurse, ownerList);
      continue;
    }
    list->Add(member);
    if (ownerList) ownerList->Add(group);
  }
  return true;
}

template <class Visit>
void ForEachGroupOfList(Visit visit) {
  if (!gEntList) return;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (auto* group = dynamic_cast<GroupClass*>(el->GetEnt())) visit(group);
}

void RemarkGroup(GroupClass* group) {
  const GroupWalk walk(group);
  if (!walk.Entered()) return;
  for (EntData* member : group->Members()) {
    if (member->Header.Member) member->Header.Member = GroupClass::kMemberMark;
    if (auto* nested = dynamic_cast<GroupClass*>(member)) RemarkGroup(nested);
  }
}

void PassSelection(GroupClass* group, std::uint8_t state) {
  const GroupWalk walk(group);
  if (!walk.Entered()) return;
  for (EntData* member : group->Members()) {
    if (member->Header.Member) member->Header.Selected = state;
    if (auto* nested = dynamic_cast<GroupClass*>(member)) PassSelection(nested, state);
  }
}

}  // namespace

bool GroupClass::ForEachMember(EntData* group, zolList* list, bool recurse, zolList* ownerList) {
  auto* owner = dynamic_cast<GroupClass*>(group);
  if (!owner || !list) return false;
  ListMembers(owner, list, recurse, ownerList);
  return list->Count() > 0;
}

GroupClass* GroupClass::CreateFromList(zolList* list) {
  if (!list || list->Count() == 0) return nullptr;
  auto* group = new GroupClass;
  group->Header.SubType = kPlain;
  std::vector<EntData*> members;
  for (int i = 0; i < list->Count(); ++i) {
    auto* member = static_cast<EntData*>(list->Get(i));
    if (!member) continue;
    members.push_back(member);
    member->Header.Selected = 0;
  }
  group->AddMembers(members);
  group->Regenerate();
  return group;
}

std::vector<EntData*> GroupClass::GetChainedMembers(EntData* group) {
  const auto* owner = dynamic_cast<const GroupClass*>(group);
  if (!owner) return {};
  std::vector<EntData*> curves, others;
  std::vector<PieceEnds> ends;
  for (EntData* member : owner->LiveMembers()) {
    PieceEnds e;
    Pt3D tangent;
    if (CurveClass::IsCurve(member) && CurveClass::Evaluate(member, 0, 0, &e.start, &tangent) &&
        CurveClass::Evaluate(member, 1, 0, &e.end, &tangent)) {
      curves.push_back(member);
      ends.push_back(e);
    } else {
      others.push_back(member);
    }
  }
  std::vector<EntData*> chained;
  for (const ChainPlace& place : ChainEndToEnd(ends, kChainTolerance))
    chained.push_back(curves[static_cast<std::size_t>(place.piece)]);
  chained.insert(chained.end(), others.begin(), others.end());
  return chained;
}

void GroupClass::RecordMembersChanged(EntData* group) {
  auto* owner = dynamic_cast<GroupClass*>(group);
  if (!owner) return;
  for (EntData* member : owner->LiveMembers()) member->UndoAction(2, 0);
}

void GroupClass::ScaleWeight(EntData* group, float weight) {
  auto* owner = dynamic_cast<GroupClass*>(group);
  if (!owner) return;
  const GroupWalk walk(owner);
  if (!walk.Entered()) return;
  owner->Header.Pen.SetWeight(weight);
  for (EntData* member : owner->LiveMembers()) {
    if (member->Header.Kind == EntKind::kGroup)
      ScaleWeight(member, weight);
    else
      member->Header.Pen.SetWeight(member->Header.Pen.GetWeight() * weight);
  }
}

void GroupClass::UnselectMembers(EntData* group) {
  auto* owner = dynamic_cast<GroupClass*>(group);
  if (!owner) return;
  for (EntData* member : owner->LiveMembers()) {
    member->Header.Selected = 0;
    member->Draw(0);
  }
}

void GroupClass::SetLayerAll(EntData* group, short layer) {
  auto* owner = dynamic_cast<GroupClass*>(group);
  if (!owner) return;
  owner->SetLayer(layer, nullptr);
  for (EntData* member : owner->LiveMembers()) member->SetLayer(layer, nullptr);
}

void GroupClass::RemarkMembers() { ForEachGroupOfList(RemarkGroup); }

void PropagateGroupSelection(bool onlySelected, std::uint8_t state) {
  ForEachGroupOfList([&](GroupClass* group) {
    if (!onlySelected || group->Header.Selected) PassSelection(group, state);
  });
}
