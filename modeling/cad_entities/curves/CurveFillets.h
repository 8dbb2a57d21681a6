#pragma once
// Fillet arcs between two curves, made by the kernel.
#include "math/pt3d.h"

class EntData;

// The arc of the radius touching both curves (which are left as they are)
// in the corner the pick points lie in, each pick near its own curve, as a
// new arc entity (a kernel curve where the fillet is no circle) at the
// first curve's display level; the caller owns it and lists it. 1 made;
// 0 with *out null when a curve has no edge or the kernel finds no fillet.
short CurveFillet(EntData* first, EntData* second, double radius, const Pt3D* firstPick, const Pt3D* secondPick,
                  EntData** out);
