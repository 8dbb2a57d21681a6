/*
 * Turns kernel curves, singly or from a list, into control-point curves over the edge they hold,
 * and passes over other entities.
 */
#include "base/zolList.h"
#include "cad_entities/curves/ACurveClass.h"

short ACurveClass::SetControlPointMode(EntData* entity) {
  auto* curve = dynamic_cast<ACurveClass*>(entity);
  if (!curve) return 0;
  curve->Header.SetSubType(ACurveSubType::kControlPoints);
  // The result is ignored, so 1 says only that the entity is a kernel curve.
  curve->LoadControlPoints();
  return 1;
}

short SetControlPointModeForList(zolList* entities) {
  short switched = 0;
  for (int i = 0; entities && i < entities->Count(); ++i)
    switched = static_cast<short>(switched + ACurveClass::SetControlPointMode(static_cast<EntData*>(entities->Get(i))));
  return switched;
}
