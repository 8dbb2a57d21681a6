#pragma once
// The prism tool of the primitives palette: straight prisms on a regular
// polygonal base. Three modes, one icon button each in the status line:
// 0 the centre of the base with the remembered diameter, height and side
// count, 1 the centres of base and top, 2 a base rectangle dragged and a
// height. Each answer builds one prism, appends it, binds it to the
// data-entry bar and records it as one undo group; values typed into the
// bar change the bound prism, or make a new one when none is bound.
#include <cstdint>

#include "cad_entities/solids/tools/PolygonSolidTool.h"

extern PolygonToolSizes gPrismSizes;
// Set until the first run of the tool since the program started.
extern std::int16_t gPrismFirstRun;

void PrismTool();
// One pass per mode, until the tool changes or a mode button is clicked.
// An input that ends without its points asks again.
void PrismTool_Run0();
void PrismTool_Run1();
void PrismTool_Run2();

// Typed values: 0 X, Y, Z, diameter, height, sides; 1 X, Y, Z, dX, dY, dZ,
// diameter, sides; 2 X, Y, Z, dX, dY, height, sides. Sizes below 0.000001
// and side counts outside 3 to 1000 are refused, silently in modes 0 and 1
// and with a message naming the value in mode 2. Flag 1 only remembers.
void PrismTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
void PrismTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
void PrismTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
