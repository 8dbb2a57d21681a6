#pragma once
// The labels of the length units and of the quantities derived from them,
// taken from the language table, and the unit a typed unit name stands for.
#include <string>

#include "base/LengthUnits.h"

// Label forms: 1 the unit's name (choosers, typed names), 2 the abbreviation
// that follows a shown value, 3 the short mark (" and ' for inches and feet).
constexpr short kUnitName = 1;
constexpr short kUnitAbbreviation = 2;
constexpr short kUnitMark = 3;

// The label of the unit in the form; empty for another form of a length unit,
// and empty while no language table exists. trimBlanks removes leading blanks.
std::string UnitLabel(LengthUnit unit, short form, bool trimBlanks);
// The same into a buffer of size bytes (cut to size - 1); nothing is written
// without a buffer or with a size of 0 or less.
void FormatUnitValue(LengthUnit unit, short form, char* buffer, int size, bool trimBlanks);

// Labels of moments of inertia, densities and volumes in the unit; "???" for
// units that have none (degrees, points, unknown codes). With a buffer and a
// non-zero size the label is copied into it and the buffer answered.
const char* InertiaUnitLabel(LengthUnit unit, char* buffer = nullptr, int size = 0);
const char* DensityUnitLabel(LengthUnit unit, char* buffer = nullptr, int size = 0);
const char* VolumeUnitLabel(LengthUnit unit, char* buffer = nullptr, int size = 0);

// The unit whose name (form 1, leading blanks removed) is exactly the text,
// letter case included; false, and unit untouched, for any other text.
bool ParseUnitName(const char* text, LengthUnit* unit);
