#pragma once
// The pyramid tool of the primitives palette: pyramids on a regular
// polygonal base ending in an apex. Three modes, one icon button each in the
// status line: 0 the centre of the base with the remembered diameter, height
// and side count, 1 the centre of the base and the apex, 2 a base rectangle
// dragged and a height (below the base it hangs down). Each answer builds one
// pyramid, appends it, binds it to the data-entry bar and records it as one
// undo group; values typed into the bar change the bound pyramid, or make a
// new one when none is bound.
#include <cstdint>

#include "cad_entities/solids/tools/PolygonSolidTool.h"

extern PolygonToolSizes gPyramidSizes;
// Set until the first run of the tool since the program started.
extern std::int16_t gPyramidFirstRun;

void PyramidTool();
// One pass in the mode; another mode value returns at once. An input that
// ends without a point ends the tool.
void PyramidTool_Run(std::uint8_t mode);

// Typed values as for the prism (PrismTool.h).
void PyramidTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
void PyramidTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
void PyramidTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
