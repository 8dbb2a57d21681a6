#include "cad_entities/core/GroupClass.h"

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"

namespace {
constexpr std::uint8_t kMemberFlag = 1;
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
