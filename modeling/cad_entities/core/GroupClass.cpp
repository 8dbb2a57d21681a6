#include "cad_entities/core/GroupClass.h"

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "math/EndToEnd.h"

namespace {
constexpr std::uint8_t kMemberFlag = 1;
constexpr std::uint8_t kPlainGroup = 1;
constexpr double kChainTolerance = 1e-4;
}

GroupClass::GroupClass() { Header.SetKind(EntKind::kGroup); }

void GroupClass::UndoAction(int command, long data) {
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  if (command == 3) undo->RecordCreate(this, static_cast<int>(data));
  if (command == 5) undo->RecordFlag(this, static_cast<int>(data));
}

void GroupClass::AddMember(EntData* member) {
  if (member) LINK_AddLink(member, this, LINK_GROUP, 0, kMemberFlag);
}

std::vector<EntData*> GroupClass::Members() const {
  std::vector<EntData*> out;
  for (int n = 1;; ++n) {
    EntData* member = nullptr;
    if (!LINK_GetPLink(Links, LINK_GROUP, n, &member) || !member) break;
    out.push_back(member);
  }
  return out;
}

bool GroupClass::ForEachMember(EntData* group, zolList* list) {
  const auto* owner = dynamic_cast<const GroupClass*>(group);
  if (!owner || !list) return false;
  const std::vector<EntData*> members = owner->Members();
  for (EntData* member : members) list->Add(member);
  return !members.empty();
}

GroupClass* GroupClass::CreateFromList(zolList* list) {
  if (!list || list->Count() == 0) return nullptr;
  auto* group = new GroupClass;
  group->Header.SubType = kPlainGroup;
  for (int i = 0; i < list->Count(); ++i) {
    auto* member = static_cast<EntData*>(list->Get(i));
    if (!member) continue;
    member->Header.LayerId = group->Header.LayerId;
    group->AddMember(member);
  }
  group->Regenerate();
  return group;
}

std::vector<EntData*> GroupClass::GetChainedMembers(EntData* group) {
  const auto* owner = dynamic_cast<const GroupClass*>(group);
  if (!owner) return {};
  std::vector<EntData*> curves, others;
  std::vector<PieceEnds> ends;
  for (EntData* member : owner->Members()) {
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
