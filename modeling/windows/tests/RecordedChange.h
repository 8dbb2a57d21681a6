#pragma once
// One change to the current document made the way commands make theirs: a
// new entity recorded in an undo group of its own.
#include "cad_entities/core/EntList.h"
#include "undo/UndoManager.h"

inline void RecordedChange() {
  gUndo->BeginGroup("change", 1);
  auto* entity = new EntData;
  entity->Header.SetKind(EntKind::kUnclassed);
  gEntList->Append(entity);
  gUndo->RecordCreate(entity, 0);
  gUndo->CloseGroup();
}
