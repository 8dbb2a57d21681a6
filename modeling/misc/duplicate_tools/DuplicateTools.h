#pragma once
// The duplicate items of the "XForm:" palette: Linear duplicate (5), Polar
// Duplicate (6), Spherical (7) and Cylindrical (8).
#include "math/DuplicateGeometry.h"

void LinearDuplicateTool();
void PolarDuplicateTool();
void SphericalDuplicateTool();
void CylindricalDuplicateTool();

// Registers the four tools with the palette.
void InstallDuplicateTools();

// The linear duplicate's values, kept while the program runs (the first
// run takes the vectors from its work plane).
LinearDupValues& LinearDupToolValues();
