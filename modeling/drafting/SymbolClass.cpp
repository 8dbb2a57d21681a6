#include "drafting/SymbolClass.h"

#include <cstring>

void SymbolClass::SetSymbolName(const char* text) {
  std::memset(SymbolName, 0, sizeof SymbolName);
  if (text) std::strncpy(SymbolName, text, kNameSize - 1);
}
