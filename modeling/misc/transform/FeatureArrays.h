#pragma once
// Feature-array solids of the duplicate tools: their parameter fields from
// the duplicate values, and attaching one to the model. Solids cannot yet
// rebuild the feature-array subtypes, so attaching fails cleanly: the array
// is deleted and nothing of it stays in the model.
#include <cstdint>

#include "math/DuplicateGeometry.h"

class SolidClass;
class UndoCommand;

// The plane pick of the duplicate's reference-plane step.
struct DuplicatePlanePick {
  std::int32_t faceId = -1;
  double param1 = 0, param2 = 0;
};

void FillLinearArrayParams(const LinearDupValues& values, const Pt3D& normal, SolidClass* solid);
void ExchangePolarArrayParams(const PolarDupValues& values, const Pt3D& normal, const Pt3D& xAxis, SolidClass* solid);
void ExchangeCylinArrayParams(const CylinDupValues& values, const Pt3D& normal, SolidClass* solid);
void ExchangeSpherArrayParams(const SpherDupValues& values, SolidClass* solid);

// Adds the array solid to the model and regenerates it; on failure deletes
// it (the solid is gone) and answers 0.
std::int16_t AttachFeatureArray(SolidClass* solid);
// Attaches the array inside the caller's open undo group; on failure takes
// back what the group recorded since it opened `group` (the undo top
// right after BeginGroup) and answers 0.
std::int16_t BuildFeatureArray(SolidClass* solid, const UndoCommand* group);

// Rebuilds a feature-array solid's body from its fields; true when built.
// The solid operations install it once they regenerate feature arrays;
// until then (null) every feature array fails to attach.
using FeatureArrayRegenerator = bool (*)(SolidClass* solid);
void SetFeatureArrayRegenerator(FeatureArrayRegenerator regenerator);
