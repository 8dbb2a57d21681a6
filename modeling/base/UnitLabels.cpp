#include "base/UnitLabels.h"

#include <cstdint>
#include <cstring>

#include "base/DegreeSign.h"
#include "base/IString.h"
#include "base/TextCopy.h"

namespace {

constexpr const char* kNoLabel = "???";
constexpr std::size_t kNameLimit = 63;

// Ids of the name, abbreviation and mark of a unit; 0 for a built-in mark.
struct UnitTexts {
  std::uint32_t name, abbreviation, mark;
  const char* builtInMark;
};

constexpr std::uint32_t kInchAbbreviation = 4079;

bool TextsOf(LengthUnit unit, UnitTexts* texts) {
  switch (unit) {
    case kUnitInch: *texts = {4078, 4079, 0, "\""}; return true;
    case kUnitFoot: *texts = {4076, 4077, 0, "'"}; return true;
    case kUnitFeetInches: *texts = {4074, 4075, 0, " ' "}; return true;
    case kUnitMillimetre: *texts = {4086, 4087, 4087, nullptr}; return true;
    case kUnitCentimetre: *texts = {4084, 4085, 4085, nullptr}; return true;
    case kUnitMetre: *texts = {4080, 4081, 4081, nullptr}; return true;
    case kUnitYard: *texts = {4108, 4109, 4109, nullptr}; return true;
    case kUnitDecimetre: *texts = {4082, 4083, 4083, nullptr}; return true;
    case kUnitPoint: *texts = {4088, 4089, 4089, nullptr}; return true;
    default: return false;
  }
}

// The text of the id; the table keeps it while it exists.
const char* TableText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

const char* LabelText(LengthUnit unit, short form) {
  if (unit == kDocumentUnit) unit = GetDocumentUnit();
  if (unit == kUnitDegree) return kDegreeSign;
  UnitTexts texts{};
  if (!TextsOf(unit, &texts)) return TableText(kInchAbbreviation);
  switch (form) {
    case kUnitName: return TableText(texts.name);
    case kUnitAbbreviation: return TableText(texts.abbreviation);
    case kUnitMark: return texts.builtInMark ? texts.builtInMark : TableText(texts.mark);
    default: return "";
  }
}

struct DerivedTexts {
  std::uint32_t inertia, density, volume;
};

const char* DerivedLabel(LengthUnit unit, std::uint32_t DerivedTexts::*which, char* buffer, int size) {
  if (unit == kDocumentUnit) unit = GetDocumentUnit();
  DerivedTexts texts{};
  switch (unit) {
    case kUnitFoot:
    case kUnitFeetInches: texts = {4090, 4096, 4102}; break;
    // Yards show their mass properties in feet, their volume in cubic yards.
    case kUnitYard: texts = {4090, 4096, 4110}; break;
    case kUnitInch: texts = {4091, 4097, 4103}; break;
    case kUnitMetre: texts = {4092, 4098, 4104}; break;
    case kUnitDecimetre: texts = {4093, 4099, 4105}; break;
    case kUnitCentimetre: texts = {4094, 4100, 4106}; break;
    case kUnitMillimetre: texts = {4095, 4101, 4107}; break;
    default: return CopyTextOrOwn(kNoLabel, buffer, size);
  }
  return CopyTextOrOwn(TableText(texts.*which), buffer, size);
}

}  // namespace

std::string UnitLabel(LengthUnit unit, short form, bool trimBlanks) {
  const char* text = LabelText(unit, form);
  if (trimBlanks)
    while (*text == ' ') ++text;
  return text;
}

void FormatUnitValue(LengthUnit unit, short form, char* buffer, int size, bool trimBlanks) {
  if (!buffer || size <= 0) return;
  CopyTextOrOwn(UnitLabel(unit, form, trimBlanks).c_str(), buffer, size);
}

const char* InertiaUnitLabel(LengthUnit unit, char* buffer, int size) {
  return DerivedLabel(unit, &DerivedTexts::inertia, buffer, size);
}

const char* DensityUnitLabel(LengthUnit unit, char* buffer, int size) {
  return DerivedLabel(unit, &DerivedTexts::density, buffer, size);
}

const char* VolumeUnitLabel(LengthUnit unit, char* buffer, int size) {
  return DerivedLabel(unit, &DerivedTexts::volume, buffer, size);
}

bool ParseUnitName(const char* text, LengthUnit* unit) {
  if (!text || !*text || !unit) return false;
  // Feet and inches before feet, so that the longer name is tried first.
  constexpr LengthUnit kOrder[] = {kUnitFeetInches, kUnitFoot,       kUnitInch,  kUnitMetre, kUnitDecimetre,
                                   kUnitCentimetre, kUnitMillimetre, kUnitPoint, kUnitYard,  kUnitDegree};
  for (LengthUnit candidate : kOrder) {
    const std::string name = CutText(UnitLabel(candidate, kUnitName, true), kNameLimit);
    if (!name.empty() && name == text) {
      *unit = candidate;
      return true;
    }
  }
  return false;
}
