#pragma once
// Lengths are held in inches; these convert them to and from the user's
// length units. Unit -1 stands for the document's current unit, read from
// the unit preferences at each call (inches while there are none).
#include <cstdint>

using LengthUnit = std::int16_t;
constexpr LengthUnit kDocumentUnit = -1;

// Codes: 1 inch, 2 foot, 3 feet and inches, 4 millimetre, 5 centimetre,
// 6 metre, 7 degree (angles, never converted), 8 yard, 9 decimetre, 10 point;
// other codes leave values unchanged.
constexpr LengthUnit kUnitInch = 1;
constexpr LengthUnit kUnitFoot = 2;
constexpr LengthUnit kUnitFeetInches = 3;
constexpr LengthUnit kUnitMillimetre = 4;
constexpr LengthUnit kUnitCentimetre = 5;
constexpr LengthUnit kUnitMetre = 6;
constexpr LengthUnit kUnitDegree = 7;
constexpr LengthUnit kUnitYard = 8;
constexpr LengthUnit kUnitDecimetre = 9;
constexpr LengthUnit kUnitPoint = 10;

bool IsMetricUnit(LengthUnit unit);
LengthUnit GetDocumentUnit();
double InchesToUnit(double inches, LengthUnit unit);
double UnitToInches(double length, LengthUnit unit);

// Areas and volumes with the square and cube of the length factor; points
// have neither (unchanged).
double SquareInchesToUnit(double area, LengthUnit unit);
double SquareUnitToInches(double area, LengthUnit unit);
double CubicInchesToUnit(double volume, LengthUnit unit);
double CubicUnitToInches(double volume, LengthUnit unit);

// Mass properties are computed in pounds and inches. Imperial units show
// them in feet (lb ft^2, lb/ft^3), metric units in kilograms and the unit.
double InertiaToUnit(double poundSquareInches, LengthUnit unit);
double DensityToUnit(double poundsPerCubicInch, LengthUnit unit);
double DensityFromUnit(double density, LengthUnit unit);
