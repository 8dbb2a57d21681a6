/*
 * Stores and fetches a feature record's parameters by numeric code. One table turns a code into a
 * value type and an index, and small accessors turn the index into a field, so the setter and the
 * getter cannot disagree about where a code lives.
 */
#include "cad_entities/core/SolidFeature.h"

namespace {

enum class SolidFeatureSlot { None, Double, Int, Short };

struct Field {
  SolidFeatureSlot slot;
  int index;  // which double, int or short of the record
};

// Code n is entry n - 1.
constexpr Field kFields[SolidFeature::kLastCode] = {
    {SolidFeatureSlot::Double, 0}, {SolidFeatureSlot::Double, 1}, {SolidFeatureSlot::Double, 0}, {SolidFeatureSlot::Double, 1}, {SolidFeatureSlot::Int, 1}, {SolidFeatureSlot::Int, 2},
    {SolidFeatureSlot::Int, 3},    {SolidFeatureSlot::Int, 4},    {SolidFeatureSlot::Int, 0},    {SolidFeatureSlot::Short, 0},  {SolidFeatureSlot::Short, 0}, {SolidFeatureSlot::Int, 3},
    {SolidFeatureSlot::Double, 2}, {SolidFeatureSlot::Double, 3}, {SolidFeatureSlot::Double, 4}, {SolidFeatureSlot::Short, 1}};

// The range test must come before the table lookup, which is unchecked. Code 12 reads entry 11,
// Int index 3, and so reaches int3, the field code 7 also addresses; writing either code replaces
// the other's value.
Field FieldOf(int code) {
  if (code < SolidFeature::kFirstCode || code > SolidFeature::kLastCode) return {SolidFeatureSlot::None, 0};
  return kFields[code - 1];
}

double* DoubleAt(SolidFeature& f, int i) {
  double* values[] = {&f.value1, &f.value2, &f.value3, &f.value4, &f.value5};
  return values[i];
}

// Index 0 is the key, so int1 to int4 sit at indexes matching their names. The index is not
// checked here: it must come from the table.
std::int32_t* IntAt(SolidFeature& f, int i) {
  std::int32_t* values[] = {&f.featureId, &f.int1, &f.int2, &f.int3, &f.int4};
  return values[i];
}

std::int16_t* ShortAt(SolidFeature& f, int i) { return i == 0 ? &f.short1 : &f.short2; }

}  // namespace

void SolidFeature::SetParam(int code, std::int32_t intValue, double doubleValue) {
  const Field field = FieldOf(code);
  switch (field.slot) {
    case SolidFeatureSlot::Double:
      *DoubleAt(*this, field.index) = doubleValue;
      break;
    case SolidFeatureSlot::Int:
      *IntAt(*this, field.index) = intValue;
      break;
    // An int of 0x1FFFF keeps 0xFFFF and reads back as -1.
    case SolidFeatureSlot::Short:
      *ShortAt(*this, field.index) = static_cast<std::int16_t>(static_cast<std::uint16_t>(intValue & 0xFFFF));
      break;
    case SolidFeatureSlot::None:
      break;
  }
}

void SolidFeature::GetParam(int code, std::int32_t* intValue, double* doubleValue) const {
  // The cast lets a const method share the accessors that return writable pointers; nothing is
  // written through them here.
  auto& self = const_cast<SolidFeature&>(*this);
  const Field field = FieldOf(code);
  switch (field.slot) {
    case SolidFeatureSlot::Double:
      // Only the output matching the code's type is written, so a caller must preset the other one
      // or ignore it.
      if (doubleValue) *doubleValue = *DoubleAt(self, field.index);
      break;
    case SolidFeatureSlot::Int:
      if (intValue) *intValue = *IntAt(self, field.index);
      break;
    case SolidFeatureSlot::Short:
      if (intValue) *intValue = *ShortAt(self, field.index);
      break;
    case SolidFeatureSlot::None:
      break;
  }
}
