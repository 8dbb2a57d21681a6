#pragma once
// Values the solid tools share while the program runs, and the reading and
// writing of the numbers typed into the data-entry bar for them.
#include <cstddef>
#include <cstdint>

#include "cad_entities/solids/SolidFeatureCreate.h"

class SolidClass;

// A solid whose feature the data-entry bar edits in place of the bar's own
// entity; the blend and chamfer loops and the features dispatcher clear it.
extern SolidClass* gEditedFeature;
// The tools' shared values under their own names; they are the fields of
// SolidTools(), which the feature builders read, and SolidToolState_Reset
// puts the setback and the two options back.
// First and second value of the blend tools (radius or distance).
extern double& gSolidChainDist;
extern double& gSolidChainDist2;
// Third value of the constant blend.
extern double& gSolidSetback;
// On: every picked edge stands for its chain of tangent-continuous edges.
extern std::int16_t& gSmoothChainOption;
// On: after the picks the blend tool asks for a guiding curve.
extern std::int16_t& gBlendCurveOption;
// Copied into every new blend and chamfer solid.
extern std::int16_t& gRemoteIntsOption;

// A field text of the bar as a number: read up to size characters, spaces
// around it allowed, "." as separator whatever the locale. False (out left
// alone) for an empty text, trailing characters, or a value that is not
// finite.
bool ParseBarNumber(const char* text, std::size_t size, double* out);
// The shortest text that reads back as the value, "." as separator; "0" for
// a value that is not finite. The text is cut to size - 1 characters.
void FormatBarNumber(double value, char* text, std::size_t size);
