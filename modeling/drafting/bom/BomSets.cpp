#include "drafting/bom/BomSets.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "base/AsciiCase.h"
#include "drafting/AttributeClass.h"

namespace {

void HashMix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

// Compared as IsEqual compares: on the first 255 bytes, case-free.
void HashText(std::size_t& h, const std::string& text) {
  const std::size_t n = std::min(text.size(), AttributeClass::kItemTextBytes - 1);
  HashMix(h, std::hash<std::string>{}(AsciiLowered(std::string_view(text).substr(0, n))));
}

// Measures that IsEqual takes as equal (they agree to 1e-9 of their size)
// share a key but for the rare pair on either side of a step of 1e-6.
std::size_t MeasureKey(double value) {
  if (value == 0.0 || !std::isfinite(value)) return 0;
  int exponent = 0;
  const double mantissa = std::frexp(value, &exponent);
  std::size_t h = std::hash<int>{}(exponent);
  HashMix(h, std::hash<long long>{}(std::llround(mantissa * 1e6)));
  return h;
}

// Equal sets give equal keys; the groups are then told apart by IsEqual.
std::size_t SetKey(const AttributeClass& set) {
  std::size_t h = static_cast<std::size_t>(set.GetItemCount());
  HashMix(h, static_cast<std::size_t>(set.GetCapacity()));
  HashText(h, set.GetSetName());
  for (const AttributeItem& item : set.Items()) {
    HashMix(h, static_cast<std::size_t>(static_cast<std::uint16_t>(item.Type)));
    HashText(h, item.Name);
    HashText(h, item.Text);
    if (item.Type == AttrType::kSum || item.Type == AttrType::kQty || item.Type == AttrType::kIndex) continue;
    if (AttributeClass::IsMeasured(item.Type))
      HashMix(h, MeasureKey(item.Value));
    else
      HashMix(h, std::hash<double>{}(item.Value == 0.0 ? 0.0 : item.Value));
  }
  return h;
}

bool HasQty(const AttributeClass& set) {
  for (const AttributeItem& item : set.Items())
    if (item.Type == AttrType::kQty) return true;
  return false;
}

// Whole numbers of 32 bits: a value outside their range or not a number
// gives the nearest bound (0 for not a number).
std::int32_t Truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<int> FirstEqualSets(const BomSetList& sets) {
  std::vector<int> first(sets.size());
  // Each key holds the first set of every group met with that key.
  std::unordered_map<std::size_t, std::vector<int>> groups;
  groups.reserve(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    first[i] = static_cast<int>(i);
    std::vector<int>& heads = groups[SetKey(*sets[i])];
    bool found = false;
    for (int head : heads) {
      if (sets[static_cast<std::size_t>(head)]->IsEqual(*sets[i])) {
        first[i] = head;
        found = true;
        break;
      }
    }
    if (!found) heads.push_back(static_cast<int>(i));
  }
  return first;
}

void MarkEqualSets(const BomSetList& sets) {
  const std::vector<int> first = FirstEqualSets(sets);
  std::vector<int> counts(sets.size(), 0);
  for (int f : first) ++counts[static_cast<std::size_t>(f)];
  for (std::size_t i = 0; i < sets.size(); ++i) {
    AttributeClass& set = *sets[i];
    set.Header.MarkedPoint = 0;
    const int count = counts[static_cast<std::size_t>(first[i])];
    for (int j = 0; j < set.GetItemCount(); ++j)
      if (set.Item(j).Type == AttrType::kQty) set.Item(j).Value = count;
    if (first[i] != static_cast<int>(i) && HasQty(set)) set.Header.MarkedPoint = 1;
  }
}

int GetSetQuantity(const AttributeClass& set) {
  for (const AttributeItem& item : set.Items())
    if (item.Type == AttrType::kQty) return Truncated(item.Value);
  return 0;
}

void ComputeQuantitiesAndSums(const BomSetList& sets) {
  MarkEqualSets(sets);
  for (AttributeClass* set : sets) {
    const int quantity = GetSetQuantity(*set);
    for (int j = 1; j < set->GetItemCount(); ++j)
      if (set->Item(j).Type == AttrType::kSum) set->Item(j).Value = quantity * set->Item(j - 1).Value;
  }
}

void AssignBomIndices(const BomSetList& sets) {
  const std::vector<int> first = FirstEqualSets(sets);
  int counter = 1;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    AttributeClass& set = *sets[i];
    double index = 0;
    if (!set.Header.MarkedPoint) {
      index = counter++;
    } else {
      const AttributeClass& head = *sets[static_cast<std::size_t>(first[i])];
      for (const AttributeItem& item : head.Items())
        if (item.Type == AttrType::kIndex) index = Truncated(item.Value);
      if (index == 0) continue;
    }
    for (int j = 0; j < set.GetItemCount(); ++j)
      if (set.Item(j).Type == AttrType::kIndex) set.Item(j).Value = index;
  }
}

std::string FormatBomNumber(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return "0.000000";
  return std::string(buffer, result.ptr);
}

std::string FormatBomInteger(double value) { return std::to_string(Truncated(value)); }

bool FormatBomItem(const AttributeClass& set, int row, int item, std::string* text) {
  if (!text || item < 0 || item >= set.GetItemCount()) return false;
  const AttributeItem& it = set.Item(item);
  switch (it.Type) {
    case AttrType::kPerimeter:
    case AttrType::kArea:
    case AttrType::kCgx:
    case AttrType::kVolume:
    case AttrType::kFloat:
    case AttrType::kWeight:
    case AttrType::kDensity:
    case AttrType::kSum:
    case AttrType::kCgy:
    case AttrType::kCgz:
      *text = FormatBomNumber(set.GetValue(item, true));
      return true;
    case AttrType::kInteger:
    case AttrType::kQty:
      *text = FormatBomInteger(it.Value);
      return true;
    case AttrType::kString:
    case AttrType::kLayer:
    case AttrType::kName:
    case AttrType::kMaterial:
      *text = it.Text;
      return true;
    case AttrType::kIndex:
      *text = std::to_string(row);
      return true;
    default:
      return false;
  }
}
