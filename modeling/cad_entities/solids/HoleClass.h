#pragma once
// The solid of the hole feature (subtypes 212 to 214, the three hole
// forms): the target solid with a hole cut into it. The hole's sizes and
// options live in the solid's data record; these accessors read and write
// them in the document's length unit or in inches, and angles in radians or
// degrees (stored in degrees).
#include <cstdint>

#include "cad_entities/solids/SolidClass.h"

// The hole's sizes and options in a solid's data record. A hole read back
// from a file is a plain SolidClass of a hole form: it is reached through
// these accessors; HoleClass offers the same ones on itself.
class HoleFields {
 public:
  explicit HoleFields(SolidData& record) : data(record) {}

  // Lengths: with inUnits set, in the document's length unit, otherwise in
  // inches. The diameters are stored as radii.
  void SetDiameter(double value, bool inUnits);
  double GetDiameter(bool inUnits) const;
  void SetDiameter2(double value, bool inUnits);
  double GetDiameter2(bool inUnits) const;
  void SetDepth(double value, bool inUnits);
  double GetDepth(bool inUnits) const;
  void SetLength4(double value, bool inUnits);
  double GetLength4(bool inUnits) const;
  void SetLength7(double value, bool inUnits);
  double GetLength7(bool inUnits) const;
  void SetLength8(double value, bool inUnits);
  double GetLength8(bool inUnits) const;
  // Angles: with inRadians set, given and answered in radians, otherwise in
  // degrees.
  void SetAngle2(double value, bool inRadians);
  double GetAngle2(bool inRadians) const;
  void SetAngle4(double value, bool inRadians);
  double GetAngle4(bool inRadians) const;
  // Options 0 to 3 and the location switch 0 or 1; a value out of range is
  // refused (false) and the stored one kept.
  bool SetOption1(std::int16_t value);
  std::int16_t GetOption1() const { return data.S3; }
  bool SetOption2(std::int16_t value);
  std::int16_t GetOption2() const { return data.S4; }
  bool SetSwitch(std::int16_t value);
  std::int16_t GetSwitch() const { return data.S6; }

 private:
  SolidData& data;
};

class HoleClass : public SolidClass {
 public:
  // The subtype is taken when it is a hole form (else it stays 0); each
  // option only when it lies from 0 to 3.
  HoleClass(std::uint8_t subtype, std::int16_t option2, std::int16_t option1);

  void SetDiameter(double value, bool inUnits) { Fields().SetDiameter(value, inUnits); }
  double GetDiameter(bool inUnits) const { return Fields().GetDiameter(inUnits); }
  void SetDiameter2(double value, bool inUnits) { Fields().SetDiameter2(value, inUnits); }
  double GetDiameter2(bool inUnits) const { return Fields().GetDiameter2(inUnits); }
  void SetDepth(double value, bool inUnits) { Fields().SetDepth(value, inUnits); }
  double GetDepth(bool inUnits) const { return Fields().GetDepth(inUnits); }
  void SetLength4(double value, bool inUnits) { Fields().SetLength4(value, inUnits); }
  double GetLength4(bool inUnits) const { return Fields().GetLength4(inUnits); }
  void SetLength7(double value, bool inUnits) { Fields().SetLength7(value, inUnits); }
  double GetLength7(bool inUnits) const { return Fields().GetLength7(inUnits); }
  void SetLength8(double value, bool inUnits) { Fields().SetLength8(value, inUnits); }
  double GetLength8(bool inUnits) const { return Fields().GetLength8(inUnits); }
  void SetAngle2(double value, bool inRadians) { Fields().SetAngle2(value, inRadians); }
  double GetAngle2(bool inRadians) const { return Fields().GetAngle2(inRadians); }
  void SetAngle4(double value, bool inRadians) { Fields().SetAngle4(value, inRadians); }
  double GetAngle4(bool inRadians) const { return Fields().GetAngle4(inRadians); }
  bool SetOption1(std::int16_t value) { return Fields().SetOption1(value); }
  std::int16_t GetOption1() const { return data.S3; }
  bool SetOption2(std::int16_t value) { return Fields().SetOption2(value); }
  std::int16_t GetOption2() const { return data.S4; }
  bool SetSwitch(std::int16_t value) { return Fields().SetSwitch(value); }
  std::int16_t GetSwitch() const { return data.S6; }
  std::uint8_t GetForm() const { return Header.SubType; }

 private:
  HoleFields Fields() { return HoleFields(data); }
  HoleFields Fields() const { return HoleFields(const_cast<SolidData&>(data)); }
};

// True for a hole solid whose two stored face ids are the same face: such a
// hole has no distinct start and end and is not built.
bool HoleRefersToItself(const SolidClass* solid);
