#include "cad_entities/core/commands/DimensionVariables.h"

#include <string_view>

#include "base/DocumentVariables.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

Equation* FindDimensionVariable(const EntData* dimension) {
  if (!dimension || dimension->Header.Kind != EntKind::kDimension || !gVarList) return nullptr;
  const std::string_view name = dimension->Name ? dimension->Name : "";
  if (name.empty()) return nullptr;
  for (int i = 0; i < gVarList->Count(); ++i)
    if (Equation* record = gVarList->At(i); record && EqualNoCase(record->name, name)) return record;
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
