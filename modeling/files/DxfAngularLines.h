#pragma once
// The lines of a two-line angular dimension read from a drawing, placed
// about their meeting point so that the dimension measures the quadrant
// that holds the drawing's arc point.
#include "math/pt3d.h"

// p holds the first line (0, 1) and the second (2, 3); v is where they
// meet. Points 1 and 3 go on the rays from v that bound the quadrant
// holding the arc point, as far out as each line reached, then the lines
// are ordered counter-clockwise about the normal.
void OrderAngularLines(Pt3D p[4], const Pt3D& v, const Pt3D& arc, const Pt3D& n);
