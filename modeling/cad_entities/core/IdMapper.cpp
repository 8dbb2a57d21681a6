#include "cad_entities/core/IdMapper.h"

bool IdMapper::Add(std::uint16_t oldId, std::uint16_t newId) {
  const IdMapItem item{oldId, newId};
  return zolList::Add(&item);
}

bool IdMapper::Translate(std::uint16_t id, std::uint16_t* outNewId) const {
  for (int i = 0; i < Count(); ++i) {
    const auto* item = static_cast<const IdMapItem*>(Get(i));
    if (item->oldId != id) continue;
    if (outNewId) *outNewId = item->newId;
    return true;
  }
  return false;
}

std::uint16_t IdMapper::TranslateOrKeep(std::uint16_t id) const {
  std::uint16_t mapped = id;
  Translate(id, &mapped);
  return mapped;
}
