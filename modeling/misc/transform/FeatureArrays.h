#pragma once
// Feature-array solids of the duplicate tools: their parameter fields from
// the duplicate values, and the regeneration the shell installs (attaching
// one to the model lives in FeatureXform.h). Without a regeneration every
// array fails cleanly: it is deleted and nothing of it stays in the model.
#include <cstdint>

#include "cad_entities/solids/FeatureArrayParams.h"
#include "math/DuplicateGeometry.h"

class SolidClass;

// The plane pick of the duplicate's reference-plane step.
struct DuplicatePlanePick {
  std::int32_t faceId = -1;
  double param1 = 0, param2 = 0;
};

void FillLinearArrayParams(const LinearDupValues& values, const Pt3D& normal, SolidClass* solid);
void ExchangePolarArrayParams(const PolarDupValues& values, const Pt3D& normal, const Pt3D& xAxis, SolidClass* solid);
void ExchangeCylinArrayParams(const CylinDupValues& values, const Pt3D& normal, SolidClass* solid);
void ExchangeSpherArrayParams(const SpherDupValues& values, SolidClass* solid);

// The duplicate values an array solid was made with, read from its saved
// fields (the subtype is not checked). Counts are at least 1; the polar and
// cylindrical angle comes back as the total the positions span, the
// spherical angles as steps.
PolarDupValues ReadPolarArrayParams(const SolidClass* solid);
CylinDupValues ReadCylinArrayParams(const SolidClass* solid);
SpherDupValues ReadSpherArrayParams(const SolidClass* solid);
// Writes the values into the array (its Array fields and the saved fields
// alike), keeping its axes; true when a field changed (numbers and points
// compared within 1e-6). An array that did not change keeps its fields as
// they were.
bool WritePolarArrayParams(const PolarDupValues& values, SolidClass* solid);
bool WriteCylinArrayParams(const CylinDupValues& values, SolidClass* solid);
bool WriteSpherArrayParams(const SpherDupValues& values, SolidClass* solid);
// The Array fields of an array solid from its saved fields.
FeatureArrayParams ArrayParamsOfSolid(const SolidClass* solid);

// Rebuilds a feature-array solid's body from its fields; true when built.
// The shell installs the solids' own rebuild; without one (null) every
// feature array fails to attach.
using FeatureArrayRegenerator = bool (*)(SolidClass* solid);
void SetFeatureArrayRegenerator(FeatureArrayRegenerator regenerator);
// Runs the installed regeneration; false without one.
bool RegenerateFeatureArray(SolidClass* solid);
