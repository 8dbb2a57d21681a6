#include "cad_entities/core/SolidFeature.h"

namespace {

enum class Slot { None, Double, Int, Short };

struct Field {
  Slot slot;
  int index;  // which double, int or short of the record
};

// Code n is entry n - 1.
constexpr Field kFields[SolidFeature::kLastCode] = {
    {Slot::Double, 0}, {Slot::Double, 1}, {Slot::Double, 0}, {Slot::Double, 1}, {Slot::Int, 1}, {Slot::Int, 2},
    {Slot::Int, 3},    {Slot::Int, 4},    {Slot::Int, 0},    {Slot::Short, 0},  {Slot::Short, 0}, {Slot::Int, 3},
    {Slot::Double, 2}, {Slot::Double, 3}, {Slot::Double, 4}, {Slot::Short, 1}};

Field FieldOf(int code) {
  if (code < SolidFeature::kFirstCode || code > SolidFeature::kLastCode) return {Slot::None, 0};
  return kFields[code - 1];
}

double* DoubleAt(SolidFeature& f, int i) {
  double* values[] = {&f.value1, &f.value2, &f.value3, &f.value4, &f.value5};
  return values[i];
}

std::int32_t* IntAt(SolidFeature& f, int i) {
  std::int32_t* values[] = {&f.featureId, &f.int1, &f.int2, &f.int3, &f.int4};
  return values[i];
}

std::int16_t* ShortAt(SolidFeature& f, int i) { return i == 0 ? &f.short1 : &f.short2; }

}  // namespace

void SolidFeature::SetParam(int code, std::int32_t intValue, double doubleValue) {
  const Field field = FieldOf(code);
  switch (field.slot) {
    case Slot::Double:
      *DoubleAt(*this, field.index) = doubleValue;
      break;
    case Slot::Int:
      *IntAt(*this, field.index) = intValue;
      break;
    case Slot::Short:
      *ShortAt(*this, field.index) = static_cast<std::int16_t>(static_cast<std::uint16_t>(intValue & 0xFFFF));
      break;
    case Slot::None:
      break;
  }
}

void SolidFeature::GetParam(int code, std::int32_t* intValue, double* doubleValue) const {
  auto& self = const_cast<SolidFeature&>(*this);
  const Field field = FieldOf(code);
  switch (field.slot) {
    case Slot::Double:
      if (doubleValue) *doubleValue = *DoubleAt(self, field.index);
      break;
    case Slot::Int:
      if (intValue) *intValue = *IntAt(self, field.index);
      break;
    case Slot::Short:
      if (intValue) *intValue = *ShortAt(self, field.index);
      break;
    case Slot::None:
      break;
  }
}
