#include "cad_entities/core/EntRedrawInfo.h"

#include "cad_entities/core/EntData.h"

short EntFontIndex(const EntData* entity) {
  const auto* info = dynamic_cast<const EntRedrawInfo*>(entity);
  return info ? info->GetFontIndex() : -1;
}

std::uint8_t* EntTransparencyFlag(EntData* entity) {
  auto* info = dynamic_cast<EntRedrawInfo*>(entity);
  return info ? &info->Transparent : nullptr;
}
