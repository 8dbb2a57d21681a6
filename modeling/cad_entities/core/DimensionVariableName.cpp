#include "cad_entities/core/DimensionVariableName.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "cad_entities/core/EntList.h"

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The whole number that begins the text as "%ld" reads it: leading blanks
// and a sign allowed, whatever follows the digits ignored. A number too
// large for 64 bits counts as the largest.
std::optional<std::int64_t> LeadingNumber(const char* text) {
  while (IsBlank(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') return std::nullopt;
  // Eighteen digits always fit; only longer runs are checked.
  std::int64_t n = 0;
  int digits = 0;
  for (; digits < 18 && *text >= '0' && *text <= '9'; ++text, ++digits) n = n * 10 + (*text - '0');
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int digit = *text - '0';
    if (n > kLargest / 10 || (n == kLargest / 10 && digit > kLargest % 10)) return negative ? -kLargest : kLargest;
    n = n * 10 + digit;
  }
  return negative ? -n : n;
}

}  // namespace

bool VariableName(EntData* entity) {
  if (!entity || !gEntList) return false;
  std::int64_t largest = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x || x->Header.Kind != EntKind::kDimension) continue;
    // Only names given to the dimension: a default name carries its entity
    // id, which is no variable number.
    const char* name = x->Name;
    if (!name || !name[0] || !name[1]) continue;
    if (const auto n = LeadingNumber(name + 1); n && *n > largest) largest = *n;
  }
  if (largest == kLargest) return false;
  entity->SetName(("D" + std::to_string(largest + 1)).c_str());
  return true;
}
