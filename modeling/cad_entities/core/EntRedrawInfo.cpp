/*
 * Answers two redraw questions for an entity by casting it to EntRedrawInfo at run time. An entity
 * without that base, or a null one, has font -1; its transparency falls back on its kind.
 */
#include "cad_entities/core/EntRedrawInfo.h"

#include "cad_entities/core/EntData.h"

short EntFontIndex(const EntData* entity) {
  const auto* info = dynamic_cast<const EntRedrawInfo*>(entity);
  return info ? info->GetFontIndex() : -1;
}

std::uint8_t* EntTransparencyFlag(EntData* entity) {
  if (auto* info = dynamic_cast<EntRedrawInfo*>(entity)) return &info->Transparent;
  // Bodies keep theirs in the byte the transparency command sets.
  if (!entity) return nullptr;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kSolid || kind == EntKind::kMesh || kind == EntKind::kKernelSurface) return &entity->ExtraFlag;
  return nullptr;
}
