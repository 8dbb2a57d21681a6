/*
 * Tests the subtype against fixed ranges: 102 passes and 103 does not; null or another entity kind
 * gives false.
 */
#include "cad_entities/solids/SolidClass.h"

bool SolidClass::IsPrimitive(const EntData* solid) {
  if (!solid || solid->Header.Kind != EntKind::kSolid) return false;
  const int s = solid->Header.SubType;
  return (s >= 100 && s <= 102) || s == 110 || (s >= 120 && s <= 122) || (s >= 130 && s <= 132) ||
         (s >= 135 && s <= 137) || (s >= 140 && s <= 142) || (s >= 150 && s <= 152) || (s >= 160 && s <= 165);
}
