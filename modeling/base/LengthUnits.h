#pragma once
// Lengths are held in inches; these convert them to and from the user's
// length units. Unit -1 stands for the document's current unit, read from
// the unit preferences at each call (inches while there are none).
#include <cstdint>

using LengthUnit = std::int16_t;
constexpr LengthUnit kDocumentUnit = -1;

bool IsMetricUnit(LengthUnit unit);
LengthUnit GetDocumentUnit();
// Codes: 1 inch, 2 foot, 3 feet and inches, 4 millimetre, 5 centimetre,
// 6 metre, 8 yard, 9 decimetre, 10 point; other codes leave lengths unchanged.
double InchesToUnit(double inches, LengthUnit unit);
double UnitToInches(double length, LengthUnit unit);
