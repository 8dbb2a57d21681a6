#pragma once
// The sphere tool of the primitives palette. Three modes, one icon button
// each in the status line: 0 the centre and the remembered diameter, 1 the
// centre and a point on the surface, 2 two opposite corners of a rectangle
// on the work plane that the sphere rests on. Each answer builds one
// sphere, appends it, binds it to the data-entry bar and records it as one
// undo group; values typed into the bar change the bound sphere, or make a
// new one when none is bound.
#include <cstdint>

#include "misc/DataEntryBar.h"

// The diameter of mode 0, in inches; 1 until the first run in a millimetre
// or centimetre document. Picking does not change it.
extern double gSphereDiameter;
// Set until the first run of the tool since the program started.
extern std::int16_t gSphereFirstRun;

void SphereTool();
// One pass in the mode; another mode value returns at once. An answer
// without its points ends the pass, not the tool.
void SphereTool_Run(std::uint8_t mode);

// Typed values of each mode: 0 X, Y, Z, diameter; 1 and 2 X, Y, Z, dX, dY,
// dZ. A diameter below 0.000001 is refused with a message and the field
// shows 1; a zero vector is refused silently. Flag 1 only remembers the
// diameter (modes 1 and 2 then do nothing).
void SphereTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
void SphereTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
void SphereTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
