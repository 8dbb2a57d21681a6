#include "base/LengthUnits.h"

#include "base/FoundationPrefs.h"

namespace {

const double kMillimetresPerInch = 0.0254 * 1000;
const double kCentimetresPerInch = 0.0254 * 100;
const double kDecimetresPerInch = 0.0254 * 10;
constexpr double kKilogramsPerPound = 0.45359237;
const double kInchesPerMetre = 1 / 0.0254;
const double kInchesPerDecimetre = 1 / 0.254;
const double kInchesPerCentimetre = 1 / 2.54;
const double kInchesPerMillimetre = 1 / 25.4;

// Either a factor that multiplies a length in inches, or a divisor.
struct UnitFactor {
  double value;
  bool divides;
};

LengthUnit Resolve(LengthUnit unit) { return unit == kDocumentUnit ? GetDocumentUnit() : unit; }

UnitFactor FactorOf(LengthUnit unit) {
  switch (Resolve(unit)) {
    case kUnitFoot:
    case kUnitFeetInches: return {12, true};
    case kUnitMillimetre: return {kMillimetresPerInch, false};
    case kUnitCentimetre: return {kCentimetresPerInch, false};
    case kUnitMetre: return {0.0254, false};
    case kUnitYard: return {36, true};
    case kUnitDecimetre: return {kDecimetresPerInch, false};
    case kUnitPoint: return {72, false};
    default: return {1, false};
  }
}

// The factor of areas (power 2) and volumes (power 3); points keep theirs.
UnitFactor PowerFactorOf(LengthUnit unit, int power) {
  unit = Resolve(unit);
  if (unit == kUnitPoint) return {1, false};
  const UnitFactor f = FactorOf(unit);
  return {power == 2 ? f.value * f.value : f.value * f.value * f.value, f.divides};
}

double Apply(const UnitFactor& f, double value) { return f.divides ? value / f.value : value * f.value; }
double Invert(const UnitFactor& f, double value) { return f.divides ? value * f.value : value / f.value; }

// Inches per unit length of the metric units; 0 for the others.
double InchesPerMetricUnit(LengthUnit unit) {
  switch (unit) {
    case kUnitMetre: return kInchesPerMetre;
    case kUnitDecimetre: return kInchesPerDecimetre;
    case kUnitCentimetre: return kInchesPerCentimetre;
    case kUnitMillimetre: return kInchesPerMillimetre;
    default: return 0;
  }
}

bool ShowsMassInFeet(LengthUnit unit) { return unit == kUnitFoot || unit == kUnitFeetInches || unit == kUnitYard; }

}  // namespace

bool IsMetricUnit(LengthUnit unit) {
  unit = Resolve(unit);
  return unit == kUnitMillimetre || unit == kUnitCentimetre || unit == kUnitMetre || unit == kUnitDecimetre;
}

LengthUnit GetDocumentUnit() { return CurrentUnitPrefs().UnitType; }

double InchesToUnit(double inches, LengthUnit unit) { return Apply(FactorOf(unit), inches); }
double UnitToInches(double length, LengthUnit unit) { return Invert(FactorOf(unit), length); }

double SquareInchesToUnit(double area, LengthUnit unit) { return Apply(PowerFactorOf(unit, 2), area); }
double SquareUnitToInches(double area, LengthUnit unit) { return Invert(PowerFactorOf(unit, 2), area); }
double CubicInchesToUnit(double volume, LengthUnit unit) { return Apply(PowerFactorOf(unit, 3), volume); }
double CubicUnitToInches(double volume, LengthUnit unit) { return Invert(PowerFactorOf(unit, 3), volume); }

double InertiaToUnit(double value, LengthUnit unit) {
  unit = Resolve(unit);
  if (ShowsMassInFeet(unit)) return value / 144;
  const double a = InchesPerMetricUnit(unit);
  return a > 0 ? value / ((1 / kKilogramsPerPound) * a * a) : value;
}

double DensityToUnit(double value, LengthUnit unit) {
  unit = Resolve(unit);
  if (ShowsMassInFeet(unit)) return value * 1728;
  const double a = InchesPerMetricUnit(unit);
  return a > 0 ? value * (a * a * a * kKilogramsPerPound) : value;
}

double DensityFromUnit(double value, LengthUnit unit) {
  unit = Resolve(unit);
  if (ShowsMassInFeet(unit)) return value / 1728;
  const double a = InchesPerMetricUnit(unit);
  return a > 0 ? value / (a * a * a * kKilogramsPerPound) : value;
}
