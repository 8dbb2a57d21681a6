#include "cad_entities/curves/SplineApproximation.h"

#include "base/Log.h"

SplineClass* FitSplineToCurve(EntData* curve) {
  if (curve) Log::Trace("FitSplineToCurve: the approximation of curves by splines is not available yet");
  return nullptr;
}
