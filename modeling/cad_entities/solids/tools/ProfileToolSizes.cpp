#include "cad_entities/solids/tools/ProfileToolSizes.h"

#include "base/LengthUnits.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"

double gPipeRadius = 0.5;
double gPipeInnerRadius = 0.0;
double gSweepTwist = 0.0;
double gSweepDraft = 0.0;
double gRibThickness = 0.1;
double gRibThickness2 = 0.1;
double gThinThickness = 0.1;

void SetSolidCurveToolUnitDefaults() {
  const LengthUnit unit = GetDocumentUnit();
  double base = 0;
  if (unit == kUnitMillimetre) base = 1.0;
  if (unit == kUnitCentimetre) base = 0.1;
  if (base == 0) return;
  const double size = UnitToInches(10.0 * base, unit);
  gPipeRadius = size;
  gExtrudeVector.z = size;
  gExtrudeLength = size;
  gRibThickness = size;
  gRibThickness2 = size;
  gThinThickness = size;
}
