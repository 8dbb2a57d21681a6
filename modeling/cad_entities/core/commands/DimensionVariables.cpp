#include "cad_entities/core/commands/DimensionVariables.h"

#include <string>

#include "base/DocumentVariables.h"
#include "base/StrUtils.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EquationDlg.h"

namespace {

constexpr std::int16_t kNameCompared = static_cast<std::int16_t>(Equation::kNameSize);

}  // namespace

Equation* FindDimensionVariable(const EntData* dimension) {
  if (!dimension || dimension->Header.Kind != EntKind::kDimension || !gVarList) return nullptr;
  const char* name = dimension->Name;
  if (!name || !*name) return nullptr;
  for (int i = 0; i < gVarList->Count(); ++i)
    if (Equation* record = gVarList->At(i); record && StrEqualNoCaseN(record->name.c_str(), name, kNameCompared)) return record;
  return nullptr;
}

bool RenameDimensionVariable(EntData* entity, const char* newName, short caller) {
  Equation* record = FindDimensionVariable(entity);
  if (!record || !newName) return false;
  // Both keep the name as far as the variable's name can hold it, so that
  // they still find each other.
  const std::string name = std::string(newName).substr(0, Equation::kNameSize - 1);
  entity->SetName(name.c_str());
  record->name = name;
  if (caller != RenameCaller::kExplorer) RebuildFeatureTree(0);
  if (caller != RenameCaller::kEditObject) RefreshEntEditDlg(0);
  RefreshEquationDlg(1);
  return true;
}
