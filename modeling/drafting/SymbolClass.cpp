#include "drafting/SymbolClass.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntTypeName.h"

void SymbolClass::SetSymbolName(const char* text) {
  std::memset(SymbolName, 0, sizeof SymbolName);
  if (text) std::memcpy(SymbolName, text, strnlen(text, kNameSize - 1));
}

void SymbolClass::SetNameOrDefault(const char* name) {
  if (name) {
    SetSymbolName(name);
    return;
  }
  char typeName[32] = {};
  EntTypeName(EntKind::kSymbol, SymbolSubtype::kDefinition, typeName, static_cast<int>(sizeof typeName), 0);
  char made[kNameSize];
  std::snprintf(made, sizeof made, "%s_%d", typeName, static_cast<int>(Header.EntityId));
  SetSymbolName(made);
}

SymbolClass* SymbolDefinitionCreate(const Pt3D& basePoint, const char* name) {
  if (!gEntList) return nullptr;
  auto* symbol = new (std::nothrow) SymbolClass;
  if (!symbol) return nullptr;
  symbol->Header.SetSubType(SymbolSubtype::kDefinition);
  symbol->SetNameOrDefault(name && *name ? name : nullptr);
  symbol->AssignPoints(&basePoint, 1);
  if (!gEntList->Append(symbol)) {
    delete symbol;
    return nullptr;
  }
  return symbol;
}
