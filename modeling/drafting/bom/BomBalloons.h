#pragma once
// Item balloons: one balloon dimension on every listed part, showing the
// index of the part's set.
#include "math/pt3d.h"

class AttributeClass;
class EntData;

// The point of the part nearest to the maximum corner of its extents: on the
// curve itself, a solid's or kernel surface's edge curves, a polygon's
// outline or a group's members; (0, 0, 0) for other parts; the corner when
// there is no curve.
Pt3D BomBalloonAnchor(EntData* part);
// Gathers (mode 1), numbers the rows and places the balloons in one undo
// group; the number of balloons made.
int AddBomBalloons(const AttributeClass& templ);
