#include "base/LengthUnits.h"

#include "base/FoundationPrefs.h"

namespace {

const double kMillimetresPerInch = 0.0254 * 1000;
const double kCentimetresPerInch = 0.0254 * 100;
const double kDecimetresPerInch = 0.0254 * 10;

// Either a factor that multiplies a length in inches, or a divisor.
struct UnitFactor {
  double value;
  bool divides;
};

UnitFactor FactorOf(LengthUnit unit) {
  if (unit == kDocumentUnit) unit = GetDocumentUnit();
  switch (unit) {
    case 2:
    case 3: return {12, true};
    case 4: return {kMillimetresPerInch, false};
    case 5: return {kCentimetresPerInch, false};
    case 6: return {0.0254, false};
    case 8: return {36, true};
    case 9: return {kDecimetresPerInch, false};
    case 10: return {72, false};
    default: return {1, false};
  }
}

}  // namespace

bool IsMetricUnit(LengthUnit unit) {
  if (unit == kDocumentUnit) unit = GetDocumentUnit();
  return unit == 4 || unit == 5 || unit == 6 || unit == 9;
}

LengthUnit GetDocumentUnit() { return CurrentUnitPrefs().UnitType; }

double InchesToUnit(double inches, LengthUnit unit) {
  const UnitFactor f = FactorOf(unit);
  return f.divides ? inches / f.value : inches * f.value;
}

double UnitToInches(double length, LengthUnit unit) {
  const UnitFactor f = FactorOf(unit);
  return f.divides ? length * f.value : length / f.value;
}
