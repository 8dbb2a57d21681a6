/*
 * Reads and writes a hole's sizes and options in the data record of a solid, converting on the
 * way. Lengths are kept in inches, diameters as radii and angles in degrees, so each setter and
 * its getter must apply opposite conversions. HoleClass forwards to HoleFields, which works on the
 * record it refers to and holds no copy.
 */
#include "cad_entities/solids/HoleClass.h"

#include "base/LengthUnits.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "math/MathUtil.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

bool IsHoleForm(int subtype) { return subtype >= kSolidSubtypeHoleFirst && subtype <= kSolidSubtypeHoleLast; }
bool IsOption(std::int16_t value) { return value >= 0 && value <= 3; }

double ToInches(double value, bool inUnits) { return inUnits ? UnitToInches(value, GetDocumentUnit()) : value; }
double FromInches(double value, bool inUnits) { return inUnits ? InchesToUnit(value, GetDocumentUnit()) : value; }
double ToDegrees(double value, bool inRadians) { return inRadians ? value * kDegreesPerRadian : value; }
double FromDegrees(double value, bool inRadians) { return inRadians ? value * kDegToRad : value; }

}  // namespace

HoleClass::HoleClass(std::uint8_t subtype, std::int16_t option2, std::int16_t option1) {
  if (IsHoleForm(subtype)) Header.SubType = subtype;
  // The arguments come in the order option2, option1 and go to S4 and S3. A value out of range is
  // dropped silently, unlike in the setters, which answer false.
  if (IsOption(option2)) data.S4 = option2;
  if (IsOption(option1)) data.S3 = option1;
}

// In a document in millimetres, 25.4 with inUnits set becomes 1 inch and is stored as 0.5;
// GetDiameter doubles that and returns 25.4.
void HoleFields::SetDiameter(double value, bool inUnits) { data.params[0] = ToInches(value, inUnits) / 2; }
double HoleFields::GetDiameter(bool inUnits) const { return FromInches(data.params[0] * 2, inUnits); }
void HoleFields::SetDiameter2(double value, bool inUnits) { data.params[3] = ToInches(value, inUnits) / 2; }
double HoleFields::GetDiameter2(bool inUnits) const { return FromInches(data.params[3] * 2, inUnits); }
void HoleFields::SetDepth(double value, bool inUnits) { data.params[1] = ToInches(value, inUnits); }
double HoleFields::GetDepth(bool inUnits) const { return FromInches(data.params[1], inUnits); }
void HoleFields::SetLength4(double value, bool inUnits) { data.params[4] = ToInches(value, inUnits); }
double HoleFields::GetLength4(bool inUnits) const { return FromInches(data.params[4], inUnits); }
void HoleFields::SetLength7(double value, bool inUnits) { data.params[7] = ToInches(value, inUnits); }
double HoleFields::GetLength7(bool inUnits) const { return FromInches(data.params[7], inUnits); }
void HoleFields::SetLength8(double value, bool inUnits) { data.params[8] = ToInches(value, inUnits); }
double HoleFields::GetLength8(bool inUnits) const { return FromInches(data.params[8], inUnits); }

void HoleFields::SetAngle2(double value, bool inRadians) { data.params[2] = ToDegrees(value, inRadians); }
double HoleFields::GetAngle2(bool inRadians) const { return FromDegrees(data.params[2], inRadians); }
// Shares params[4] with SetLength4: whichever is called last overwrites the other's value, and the
// record does not tell which of the two it holds.
void HoleFields::SetAngle4(double value, bool inRadians) { data.params[4] = ToDegrees(value, inRadians); }
double HoleFields::GetAngle4(bool inRadians) const { return FromDegrees(data.params[4], inRadians); }

bool HoleFields::SetOption1(std::int16_t value) {
  if (!IsOption(value)) return false;
  data.S3 = value;
  return true;
}

bool HoleFields::SetOption2(std::int16_t value) {
  if (!IsOption(value)) return false;
  data.S4 = value;
  return true;
}

bool HoleFields::SetSwitch(std::int16_t value) {
  if (value != 0 && value != 1) return false;
  data.S6 = value;
  return true;
}

// Null and solids of other subtypes answer false. RebuildHoleFeature tests this before cutting,
// and CutHoleFeature later stores the face of the last placement in auxIndex, so the next rebuild
// compares that id.
bool HoleRefersToItself(const SolidClass* solid) {
  return solid && IsHoleForm(solid->Header.SubType) && solid->data.auxIndex == solid->data.auxValue;
}
