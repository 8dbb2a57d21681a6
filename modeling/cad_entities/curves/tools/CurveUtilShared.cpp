/*
 * Walks entity links, the entity list and the undo stack on behalf of the curve tools. A pick is
 * turned into a flat list of curves, which a tool can keep as ids and later turn back into
 * pointers, dropping those deleted meanwhile. Undo steps are known by the number of the top undo
 * command: BeginStep hands it out, EndStep and UndoOwnStep compare it with the top again. A number
 * of 0 means no step throughout.
 */
#include "cad_entities/curves/tools/CurveUtilShared.h"

#include <algorithm>
#include <unordered_set>

#include "base/IString.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "undo/UndoManager.h"

namespace curveutils {

namespace {

// Each entity enters seen before its kind is tested, so a curve picked alone and again through its
// group is added once, and a group reached twice is not opened again.
void AddCurves(EntData* entity, std::vector<EntData*>* out, std::unordered_set<EntData*>* seen) {
  if (!entity || entity->Header.Deleted || !seen->insert(entity).second) return;
  if (entity->Header.IsType(EntKind::kGroup)) {
    // Links count from 1; the first one that is absent or null ends the group.
    for (int n = 1;; ++n) {
      EntData* member = nullptr;
      if (!LINK_GetPLink(entity->Links, LINK_GROUP, n, &member) || !member) break;
      AddCurves(member, out, seen);
    }
    return;
  }
  if (entity->HasCurveBlock() && !entity->Header.IsType(EntKind::kPoint)) out->push_back(entity);
}

std::int32_t TopNumber() {
  UndoManager* undo = gUndo;
  return undo && undo->TopUndoCmd() ? undo->TopUndoCmd()->Number() : 0;
}

}  // namespace

EntData* FindEntity(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return entity;
  return nullptr;
}

std::vector<std::int32_t> IdsOf(const std::vector<EntData*>& entities) {
  std::vector<std::int32_t> ids;
  for (EntData* e : entities)
    if (e) ids.push_back(e->Header.EntityId);
  return ids;
}

std::vector<EntData*> EntitiesOf(const std::vector<std::int32_t>& ids) {
  std::vector<EntData*> out;
  for (const std::int32_t id : ids)
    if (EntData* e = FindEntity(id)) out.push_back(e);
  return out;
}

std::vector<EntData*> PickedCurves() {
  std::vector<EntData*> out;
  if (!gSelect) return out;
  std::unordered_set<EntData*> seen;
  for (const PickRecord& record : gSelect->SelList()) AddCurves(record.Entity, &out, &seen);
  return out;
}

bool PickedKind(int kind) {
  if (!gSelect) return false;
  return std::any_of(gSelect->SelList().begin(), gSelect->SelList().end(),
                     [kind](const PickRecord& r) { return r.Entity && r.Entity->Header.IsType(kind); });
}

std::int32_t BeginStep(std::uint32_t title) {
  UndoManager* undo = gUndo;
  if (!undo) return 0;
  const LocalString name(title);
  if (!undo->BeginGroup(name.c_str() ? name.c_str() : "", 1)) return 0;
  return TopNumber();
}

std::int32_t EndStep(std::int32_t number) {
  UndoManager* undo = gUndo;
  if (!undo || number == 0) return 0;
  // The group must be closed before the top number is read, or the comparison would not show
  // whether it stayed.
  undo->CloseGroup();
  // An empty group is dropped when it closes.
  return TopNumber() == number ? number : 0;
}

bool UndoOwnStep(std::int32_t number) {
  if (number == 0 || TopNumber() != number) return false;
  DoUndoCommand(1);
  // Success is judged by the top number having changed, not by the command itself.
  return TopNumber() != number;
}

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

}  // namespace curveutils
