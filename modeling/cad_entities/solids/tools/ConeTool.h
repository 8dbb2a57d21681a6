#pragma once
// The cone tool of the primitives palette. Three modes, one icon button each
// in the status line: 0 the centre of the base and the remembered diameter
// and height, 1 the centre of the base and the apex, 2 a base rectangle
// dragged and a height (the box drag). Each answer builds one cone that
// comes to a point, appends it, binds it to the data-entry bar and records
// it as one undo group; values typed into the bar change the bound cone, or
// make a new one when none is bound.
#include <cstdint>

#include "misc/DataEntryBar.h"

// Remembered while the program runs, lengths in inches: base radius,
// second base radius, height and the ratio of the second radius to the
// first.
struct ConeToolSizes {
  double radius = 1.0;
  double radius2 = 1.0;
  double height = 1.0;
  double ratio = 1.0;
};
extern ConeToolSizes gConeSizes;
// Set until the first run of the tool since the program started.
extern std::int16_t gConeFirstRun;

void ConeTool();
// One pass in the mode; another mode value returns at once.
void ConeTool_Run(std::uint8_t mode);

// Typed values of each mode: 0 X, Y, Z, diameter, height; 1 X, Y, Z, dX,
// dY, dZ, diameter; 2 X, Y, Z, dX, dY, dZ (a corner and the vector to the
// top corner above the opposite one). Sizes below 0.000001 are refused,
// silently in modes 0 and 1 and with a message naming the extent in mode 2.
// Flag 1 only remembers the sizes.
void ConeTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
void ConeTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
void ConeTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
