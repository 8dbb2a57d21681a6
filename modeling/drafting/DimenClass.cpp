#include "drafting/DimenClass.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntRedrawInfo.h"

bool DimenClass::HasStrokeFontText(const EntData* dimension) {
  if (!dimension || dimension->Header.Kind != EntKind::kDimension) return false;
  if (dimension->Header.SubType == kSubtypeOwnText) return false;
  return EntFontIndex(dimension) == kStrokeFontIndex;
}
