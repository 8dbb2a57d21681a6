/*
 * Holds the starting lengths of the surface tools and two start-up adjustments, which write
 * straight into those shared values, so the later call wins for the tube radius.
 */
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"

#include <cmath>

#include "base/LengthUnits.h"
#include "display/view/View.h"

double gTubeRadius = 1;
double gFilletRadius = 0.5;
double gSurfaceOffsetDistance = 0.25;
Pt3D gSwept1Vector{0, 0, 1};
double gSwept1Length = 1;
double gDraftDistance = 2;

void SetTubeRadiusFromView() {
  constexpr double kShareOfWidth = 0.05;
  const double d = gCurView ? gCurView->ModelWindowWidth() * kShareOfWidth : 0;
  // A view turned inside out or of no width gives no radius to start from.
  if (!std::isfinite(d) || d <= 0) {
    gTubeRadius = 1;
    return;
  }
  // A width of 50 gives 2.5 and so 3; a width of 8 gives 0.4, kept as it is because rounding would
  // make it 0.
  gTubeRadius = d > 1 ? std::floor(d + 0.5) : d;
}

void SetMetricSurfaceToolDefaults() {
  const LengthUnit unit = GetDocumentUnit();
  double scale = 0;
  if (unit == kUnitMillimetre) scale = 1.0;
  if (unit == kUnitCentimetre) scale = 0.1;
  // A scale still 0 marks any other unit.
  if (scale == 0) return;
  const struct {
    double& option;
    double millimetres;
  } lengths[] = {
      {gTubeRadius, 20}, {gFilletRadius, 10}, {gSurfaceOffsetDistance, 10},
      {gSwept1Vector.z, 10}, {gSwept1Length, 10}, {gDraftDistance, 20},
  };
  // In centimetres 20 becomes 2 cm, stored as about 0.787 inches.
  for (const auto& length : lengths) length.option = UnitToInches(length.millimetres * scale, unit);
}
