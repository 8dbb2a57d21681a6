#include "cad_entities/curves/tools/MeshToolShared.h"

#include <algorithm>

#include "base/IString.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "undo/UndoManager.h"

namespace meshtools {

std::int32_t RecordStep(EntData* entity, std::uint32_t title, int action) {
  UndoManager* undo = gUndo;
  if (!undo || !entity) return 0;
  const LocalString name(title);
  if (!undo->BeginGroup(name.c_str() ? name.c_str() : "", 1)) return 0;
  const std::int32_t number = undo->TopUndoCmd() ? undo->TopUndoCmd()->Number() : 0;
  entity->UndoAction(action, 0);
  undo->CloseGroup();
  // An empty group is dropped when it closes.
  return undo->TopUndoCmd() && undo->TopUndoCmd()->Number() == number ? number : 0;
}

MeshClass* FindMesh(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return dynamic_cast<MeshClass*>(entity);
  return nullptr;
}

std::vector<EntData*> PickedEntities() {
  std::vector<EntData*> out;
  if (!gSelect) return out;
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity && std::find(out.begin(), out.end(), record.Entity) == out.end()) out.push_back(record.Entity);
  return out;
}

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

}  // namespace meshtools
