#include "cad_entities/core/commands/DimensionVariables.h"

#include "base/DocumentVariables.h"
#include "base/Folder.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"

Equation* FindDimensionVariable(const EntData* dimension) {
  if (!dimension || dimension->Header.Kind != EntKind::kDimension || !gVarList) return nullptr;
  const char* name = dimension->Name;
  if (!name || !*name) return nullptr;
  for (int i = 0; i < gVarList->Count(); ++i)
    if (Equation* record = gVarList->At(i); record && StrCompareNoCase(record->name.c_str(), name) == 0) return record;
  return nullptr;
}

bool RenameDimensionVariable(EntData* entity, const char* newName, short caller) {
  Equation* record = FindDimensionVariable(entity);
  if (!record || !newName) return false;
  entity->SetName(newName);
  record->name = newName;
  if (caller != RenameCaller::kExplorer) RebuildFeatureTree(0);
  if (caller != RenameCaller::kEditObject) RefreshEntEditDlg(0);
  return true;
}
