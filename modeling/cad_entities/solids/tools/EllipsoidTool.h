#pragma once
// The ellipsoid tool of the primitives palette. Three modes, one icon button
// each in the status line: 0 the centre and the three remembered diameters,
// 1 the centre and the end of the first semi-axis with the two remembered
// other semi-axes, 2 the box around it (a base rectangle dragged and a
// height). Each answer builds one ellipsoid, appends it, binds it to the
// data-entry bar and records it as one undo group; values typed into the
// bar change the bound ellipsoid, or make a new one when none is bound.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

// Remembered while the program runs, lengths in inches, 1 each until the
// first run in a millimetre or centimetre document.
struct EllipsoidToolSizes {
  double diameters[3] = {1.0, 1.0, 1.0};  // mode 0; the third starts the box's height
  Pt3D vector{1.0, 1.0, 1.0};             // the vector fields of modes 1 and 2
  double semiAxis2 = 1.0, semiAxis3 = 1.0;  // mode 1
};
extern EllipsoidToolSizes gEllipsoidSizes;
// Set until the first run of the tool since the program started.
extern std::int16_t gEllipsoidFirstRun;

void EllipsoidTool();
// One pass in the mode; another mode value returns at once. An answer
// without its points ends the pass, not the tool.
void EllipsoidTool_Run(std::uint8_t mode);

// Typed values of each mode: 0 X, Y, Z and three diameters (their absolute
// values); 1 X, Y, Z, dX, dY, dZ, second and third semi-axis; 2 X, Y, Z,
// dX, dY, dZ (a corner of the box and the vector to the opposite top
// corner). Sizes below 0.000001 are refused, silently in modes 0 and 1 and
// with a message naming the flat direction in mode 2. Flag 1 only
// remembers the sizes.
void EllipsoidTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t flag);
void EllipsoidTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t flag);
void EllipsoidTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t flag);
