#pragma once
// Lengths as text in a unit, with the unit's label: decimal, exponent for
// very large and very small values, feet and inches, and the form shown in
// the status line and dialogs (decimal comma when the preferences ask).
#include <string>

#include "base/LengthUnits.h"

// The length (inches) in the unit (-1: the document's), printed with the
// width and places and followed by the label of the form (UnitLabels.h).
// Places below 0 give an empty text, or feet alone in feet and inches; an
// unknown unit gives an empty text.
std::string LengthText(double inches, LengthUnit unit, short form, short width, short places);

// The same into a buffer of size bytes (cut to size - 1). 0 without a buffer
// or a size, else 1.
short FormatLength(double inches, LengthUnit unit, short form, short width, short places, char* buffer, int size);

// Zero, and any length that rounds to zero in the unit at the places, as
// "    0.0" (answer 0); any other value as FormatLength with width 7
// (answer 1). With the decimal-comma preference the first '.' becomes ','.
short FormatLengthForDisplay(double inches, LengthUnit unit, short form, short places, char* buffer, int size);
std::string LengthDisplayText(double inches, LengthUnit unit, short form, short places);
