#pragma once
// The surface primitive tools: two clicks per object (cylinder base and
// top centres, block bottom and top face centres, sphere centre and a point
// on it, pyramid base centre and apex); the data-entry bar shows the last
// object's values, and confirmed values replace that object, taking back
// only the tool's own last step.
#include <cstdint>

#include "misc/DataEntryBar.h"

// Remembered sizes in inches for the program's run; the cylinder, block and
// pyramid start at 10 mm (1 cm) on their first run in a metric document.
extern double gSurfPrimRadius;
extern double gSurfPrimHeight;
extern double gSurfBlockLength;  // the bar's "Length" field
extern double gSurfBlockWidth;   // the bar's "Width" field
extern std::int16_t gSurfPyramidSides;
extern std::int16_t gSurfCylinderFirstRun, gSurfBlockFirstRun, gSurfPyramidFirstRun;

void SurfCylinderTool();
void SurfBlockTool();
void SurfSphereTool();
void SurfPyramidTool();

// The bar's handlers (code 0: confirmed values; other codes only update the
// remembered sizes).
void SurfCylinderTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                              std::int16_t code);
void SurfBlockTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                           std::int16_t code);
void SurfSphereTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                            std::int16_t code);
void SurfPyramidTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                             std::int16_t code);
