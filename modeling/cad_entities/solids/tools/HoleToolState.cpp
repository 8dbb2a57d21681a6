/*
 * Hands out the hole tools' settings and last-hole state, each built on first call and shared by
 * all callers.
 */
#include "cad_entities/solids/tools/HoleToolState.h"

HoleSettings& HoleValues() {
  static HoleSettings values;
  return values;
}

HoleFamilyState& HoleFamily() {
  static HoleFamilyState state;
  return state;
}

void ForgetLastHole() {
  HoleFamilyState& s = HoleFamily();
  s.lastHole = nullptr;
  s.lastFaceId = -1;
  s.lastSolid = nullptr;
}
