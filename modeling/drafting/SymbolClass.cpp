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

SymbolClass* SymbolDefinitionCreate(const Pt3D& basePoint, const char* name) {
  if (!gEntList) return nullptr;
  auto* symbol = new (std::nothrow) SymbolClass;
  if (!symbol) return nullptr;
  symbol->Header.SetSubType(SymbolSubtype::kDefinition);
  if (name && *name) {
    symbol->SetSymbolName(name);
  } else {
    char typeName[32] = {};
    EntTypeName(EntKind::kSymbol, SymbolSubtype::kDefinition, typeName, static_cast<int>(sizeof typeName), 0);
    char made[SymbolClass::kNameSize];
    std::snprintf(made, sizeof made, "%s_%d", typeName, static_cast<int>(symbol->Header.EntityId));
    symbol->SetSymbolName(made);
  }
  symbol->AssignPoints(&basePoint, 1);
  if (!gEntList->Append(symbol)) {
    delete symbol;
    return nullptr;
  }
  return symbol;
}
