#pragma once
// The torus tool of the primitives palette. Three modes, one icon button
// each in the status line: 0 the centre and the remembered diameters, 1 the
// centre and a point of the centre circle, 2 the box around it (a base
// rectangle dragged and a height that becomes the tube's radius). Each
// answer builds one torus, appends it, binds it to the data-entry bar and
// records it as one undo group; values typed into the bar change the bound
// torus, or make a new one when none is bound.
#include <cstdint>

#include "misc/DataEntryBar.h"

// Remembered while the program runs, in inches: the radius of the centre
// circle and the tube's radius; 1 cm each after the first run in a
// millimetre or centimetre document.
struct TorusToolSizes {
  double major = 0.5;
  double minor = 0.125;
};
extern TorusToolSizes gTorusSizes;
// Set until the first run of the tool since the program started.
extern std::int16_t gTorusFirstRun;

void TorusTool();
// One pass in the mode; another mode value returns at once. An answer
// without a point ends the tool; one short of its second point builds
// nothing and the point pair is asked for again.
void TorusTool_Run(std::uint8_t mode);

// Typed values of each mode: 0 X, Y, Z, major and minor diameter (their
// absolute values; refused silently unless the major is the larger); 1 X,
// Y, Z, dX, dY, dZ, major and minor diameter, read by the field last
// edited (a vector field places the point of the centre circle, another
// field the diameters), refused with a beep; 2 X, Y, Z, dX, dY and the
// height (a corner of the box and the vector to its opposite top corner),
// refused with a message naming the flat direction. Flag 1 only remembers
// the radii.
void TorusTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
void TorusTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
void TorusTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
