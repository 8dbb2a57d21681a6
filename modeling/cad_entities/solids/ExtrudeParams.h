#pragma once
// The depth and direction of extruded solids (subtype 4, and the thin-wall
// solids of subtype 241, which hold them in the same fields): the depth in
// params[0], the direction in params[4..6]. The direction is stored as it
// was given, of any length, and read normalised. Neither setter rebuilds
// the solid or records undo.
#include "math/pt3d.h"

class SolidClass;

double ExtrudeGetDepth(const SolidClass* solid);
// A depth whose magnitude is below 1e-8 keeps the old depth.
void ExtrudeSetDepth(SolidClass* solid, double depth);
// The unit direction; (0, 0, 0) when none is stored.
Pt3D ExtrudeGetDirection(const SolidClass* solid);
// A vector shorter than 1e-8 keeps the old direction; any other is stored
// as given.
void ExtrudeSetDirection(SolidClass* solid, const Pt3D& direction);

// A new extrusion solid (subtype 4) as deep as d is long, along d's unit
// direction, with the draft angle (degrees); null when out of memory. The
// caller links its profile, rebuilds and lists it.
SolidClass* ExtrusionSolidFromVector(const Pt3D& d, double draft);
