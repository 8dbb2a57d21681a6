#pragma once
// Old-to-new layer id pairs gathered while layers are recreated from a file;
// the first pair with a matching old id wins.
#include <cstdint>

#include "base/zolList.h"

struct IdMapItem {
  std::uint16_t oldId;
  std::uint16_t newId;
};

class IdMapper : public zolList {
 public:
  IdMapper() : zolList(sizeof(IdMapItem), 50) {}
  bool Add(std::uint16_t oldId, std::uint16_t newId);
  bool Translate(std::uint16_t id, std::uint16_t* outNewId) const;
  // The mapped id, or the id itself when the mapper has none.
  std::uint16_t TranslateOrKeep(std::uint16_t id) const;
};
