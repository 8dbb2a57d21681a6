#pragma once
// What the size dialog holds: one size as a number and a unit, typed freely
// ("3 mm", "2 cent", "10") or converted by picking another unit. A size
// travels as one signed number: 0 or more is a size in points, a negative
// value a length in inches given by its magnitude.
#include <string>

#include "base/LengthUnits.h"

struct SizeUnit {
  LengthUnit code;
  const char* longName;
  const char* shortName;
  const char* suffix;
};

// The units a size may be typed in, in the order typed words are looked up.
const SizeUnit* SizeUnits(int* count);
// The unit list's positions 0 to 7.
constexpr int kSizeUnitPositions = 8;
LengthUnit SizeUnitAtPosition(int position);
// The position of the unit in the list; -1 for one not in it.
int SizeUnitPosition(LengthUnit unit);

class SizeEntry {
 public:
  explicit SizeEntry(double value);

  // The dialog opened with the unit list at the remembered position.
  void Open(int rememberedPosition);
  // The text the edit field shows for the value in the current unit.
  std::string ShownText() const;
  // The user typed: the number and the unit word it names. A comma reads as
  // a decimal point when decimalComma is set.
  void TextChanged(const std::string& text, bool decimalComma);
  // The user picked another unit in the list; fieldText is the edit field's
  // text at that moment.
  void UnitPicked(int position, const std::string& fieldText);
  // OK with the edit field's text: false (the value untouched) when it is
  // empty or does not begin with a number.
  bool Result(const std::string& fieldText, double* value) const;
  // The last typed text began with a number (or nothing was typed yet):
  // only then can the dialog be accepted.
  bool Parses() const { return parses_; }

  int ListPosition() const { return listPosition_; }
  int RememberedPosition() const { return rememberedPosition_; }
  LengthUnit TextUnit() const { return textUnit_; }

 private:
  void ShowInCurrentUnit();

  LengthUnit textUnit_ = kUnitPoint;
  LengthUnit currentUnit_ = kUnitPoint;
  double inches_ = 0;
  float valueInUnit_ = 0;
  int listPosition_ = 0;
  int rememberedPosition_ = 0;
  std::string shown_;
  bool parses_ = true;
};
