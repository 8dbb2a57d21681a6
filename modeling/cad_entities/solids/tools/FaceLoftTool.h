#pragma once
// The face loft tool: one loft solid between a face of each of two solids,
// with one tangent magnitude at both faces that the data-entry bar changes.
#include <cstdint>
#include <span>

#include "misc/DataEntryBar.h"

struct PickRecord;
class SolidClass;

// The magnitude the next loft takes; 1 when the program starts.
double& FaceLoftMagnitude();

// The tool loop (no arguments, no result).
void FaceLoftTool();

// The loft of the first face hit of each of the first two records (solids
// picked by a face): listed, built and recorded with its sources taken over
// in one undo group. Null when there are fewer than two such records or the
// loft cannot be built (nothing is left behind).
SolidClass* MakeFaceLoft(std::span<const PickRecord> picks);

// The value handler: the typed magnitude becomes the remembered one and,
// when the change is final, the bound loft's; a loft that cannot be built
// with it takes the change back, and the bar shows the magnitude in force.
void FaceLoftTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t editedField,
                           std::int16_t pending);
