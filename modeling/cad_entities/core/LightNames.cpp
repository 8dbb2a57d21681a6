// The light's code tables: kinds, attenuations and shadow softnesses by
// code and by name.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "base/Folder.h"
#include "cad_entities/core/LightClass.h"

namespace {

// The code is held beside its name because codes and table positions differ, so every lookup
// searches the rows.
struct LightNamesCodeName {
  std::int16_t code;
  const char* name;
};

constexpr LightNamesCodeName kAttenuationNames[] = {
    {1, "None"}, {2, "Clamped Linear"}, {3, "Clamped Quadratic"}, {4, "Unclamped Linear"}, {5, "Unclamped Quadratic"},
};
// Code 3 has no row. "Ambient" therefore sits at index 3 with code 4, and a code must not be used
// as an index.
constexpr LightNamesCodeName kLightKindNames[] = {
    {0, "Distant"}, {1, "Point"}, {2, "Spot"}, {4, "Ambient"}, {5, "Line"}, {6, "Area"},
};
constexpr LightNamesCodeName kShadowSoftnessNames[] = {{1, "Hard"}, {2, "Medium"}, {3, "Soft"}, {4, "Blurry"}};

// Gives the row's index, not its code, and -1 for an unlisted code or a null table.
int FindCodeIndex(const LightNamesCodeName* table, int count, std::int16_t code) {
  for (int i = 0; table && i < count; ++i)
    if (table[i].code == code) return i;
  return -1;
}

// Case is ignored, so "spot" finds "Spot", but the whole name must match.
int FindNameIndex(const LightNamesCodeName* table, int count, const char* name) {
  if (!table || !name) return -1;
  for (int i = 0; i < count; ++i)
    if (StrCompareNoCase(table[i].name, name) == 0) return i;
  return -1;
}

// Null means an unlisted code, and the buffer is then left untouched. Without a usable buffer the
// table's own string is returned. Otherwise the name is cut to fit: size 5 turns "Distant" into
// "Dist" plus the terminator.
const char* LookupCodeName(const LightNamesCodeName* table, int count, std::int16_t code, char* buffer, int size) {
  const int at = FindCodeIndex(table, count, code);
  if (at < 0) return nullptr;
  const char* name = table[at].name;
  if (!buffer || size <= 0) return name;
  const std::size_t n = std::min(std::strlen(name), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
  return buffer;
}

// found may be null. It is what separates a real code from the missing value when the two could be
// equal.
template <std::size_t N>
std::int16_t CodeFromName(const LightNamesCodeName (&table)[N], const char* name, short* found, std::int16_t missing) {
  const int at = FindNameIndex(table, static_cast<int>(N), name);
  if (found) *found = at >= 0 ? 1 : 0;
  return at >= 0 ? table[at].code : missing;
}

}  // namespace

const char* AttenuationName(std::int16_t code, char* buffer, int size) {
  return LookupCodeName(kAttenuationNames, static_cast<int>(std::size(kAttenuationNames)), code, buffer, size);
}
const char* LightKindName(std::int16_t code, char* buffer, int size) {
  return LookupCodeName(kLightKindNames, static_cast<int>(std::size(kLightKindNames)), code, buffer, size);
}
const char* ShadowSoftnessName(std::int16_t code, char* buffer, int size) {
  return LookupCodeName(kShadowSoftnessNames, static_cast<int>(std::size(kShadowSoftnessNames)), code, buffer, size);
}

std::int16_t AttenuationFromName(const char* name, short* found) {
  return CodeFromName(kAttenuationNames, name, found, 0);
}
std::int16_t ShadowSoftnessFromName(const char* name, short* found) {
  return CodeFromName(kShadowSoftnessNames, name, found, 0);
}
// Missing is -1 here because 0 is the code of "Distant"; the other two tables have no code 0.
std::int16_t LightKindFromName(const char* name, short* found) { return CodeFromName(kLightKindNames, name, found, -1); }

// Old codes 2 and 3 both become spot lights, and any unlisted value, 0 and negatives included,
// becomes a distant light.
std::uint8_t LightKindFromOldCode(int code) {
  switch (code) {
    case 1: return LightKind::kPoint;
    case 2:
    case 3: return LightKind::kSpot;
    case 4: return LightKind::kAmbient;
    case 5: return LightKind::kLine;
    case 6: return LightKind::kArea;
    default: return LightKind::kDistant;
  }
}
