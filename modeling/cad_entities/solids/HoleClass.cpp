#include "cad_entities/solids/HoleClass.h"

#include "base/LengthUnits.h"
#include "cad_entities/solids/SolidSubtypes.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

bool IsHoleForm(int subtype) { return subtype >= kSolidSubtypeHoleFirst && subtype <= kSolidSubtypeHoleLast; }
bool IsOption(std::int16_t value) { return value >= 0 && value <= 3; }

double ToInches(double value, bool inUnits) { return inUnits ? UnitToInches(value, GetDocumentUnit()) : value; }
double FromInches(double value, bool inUnits) { return inUnits ? InchesToUnit(value, GetDocumentUnit()) : value; }
double ToDegrees(double value, bool inRadians) { return inRadians ? value * kDegreesPerRadian : value; }
double FromDegrees(double value, bool inRadians) { return inRadians ? value * kRadiansPerDegree : value; }

}  // namespace

HoleClass::HoleClass(std::uint8_t subtype, std::int16_t option2, std::int16_t option1) {
  if (IsHoleForm(subtype)) Header.SubType = subtype;
  if (IsOption(option2)) data.S4 = option2;
  if (IsOption(option1)) data.S3 = option1;
}

void HoleClass::SetDiameter(double value, bool inUnits) { data.params[0] = ToInches(value, inUnits) / 2; }
double HoleClass::GetDiameter(bool inUnits) const { return FromInches(data.params[0] * 2, inUnits); }
void HoleClass::SetDiameter2(double value, bool inUnits) { data.params[3] = ToInches(value, inUnits) / 2; }
double HoleClass::GetDiameter2(bool inUnits) const { return FromInches(data.params[3] * 2, inUnits); }
void HoleClass::SetDepth(double value, bool inUnits) { data.params[1] = ToInches(value, inUnits); }
double HoleClass::GetDepth(bool inUnits) const { return FromInches(data.params[1], inUnits); }
void HoleClass::SetLength4(double value, bool inUnits) { data.params[4] = ToInches(value, inUnits); }
double HoleClass::GetLength4(bool inUnits) const { return FromInches(data.params[4], inUnits); }
void HoleClass::SetLength7(double value, bool inUnits) { data.params[7] = ToInches(value, inUnits); }
double HoleClass::GetLength7(bool inUnits) const { return FromInches(data.params[7], inUnits); }
void HoleClass::SetLength8(double value, bool inUnits) { data.params[8] = ToInches(value, inUnits); }
double HoleClass::GetLength8(bool inUnits) const { return FromInches(data.params[8], inUnits); }

void HoleClass::SetAngle2(double value, bool inRadians) { data.params[2] = ToDegrees(value, inRadians); }
double HoleClass::GetAngle2(bool inRadians) const { return FromDegrees(data.params[2], inRadians); }
void HoleClass::SetAngle4(double value, bool inRadians) { data.params[4] = ToDegrees(value, inRadians); }
double HoleClass::GetAngle4(bool inRadians) const { return FromDegrees(data.params[4], inRadians); }

bool HoleClass::SetOption1(std::int16_t value) {
  if (!IsOption(value)) return false;
  data.S3 = value;
  return true;
}

bool HoleClass::SetOption2(std::int16_t value) {
  if (!IsOption(value)) return false;
  data.S4 = value;
  return true;
}

bool HoleClass::SetSwitch(std::int16_t value) {
  if (value != 0 && value != 1) return false;
  data.S6 = value;
  return true;
}

bool HoleRefersToItself(const SolidClass* solid) {
  return solid && IsHoleForm(solid->Header.SubType) && solid->data.auxIndex == solid->data.auxValue;
}
