#pragma once
// The plane of a list of entities.
#include "math/pt3d.h"

class zolList;

// The unit normal of the plane the listed entities lie in: the first
// construction plane of the list gives its own normal; otherwise the curves
// give five points each (t = 0, 0.25, 0.5, 0.75 and 1, a point within 1e-6
// of the one before left out, at most the point buffer's size) and the
// plane through them is taken. 1 done; 0 (normal untouched) when the points
// span no plane.
short EntListPlaneNormal(zolList* entities, Pt3D* normal);
