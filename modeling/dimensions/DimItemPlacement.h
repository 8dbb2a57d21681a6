#pragma once
// Placing a dimension's texts as one block: moving and turning them
// together, the box of one laid-out text, and the small vector helpers the
// per-kind layouts share.
#include "math/pt3d.h"

class DimenClass;
class EntData;

// The vector at unit length; zero below 1e-14.
Pt3D DimUnit(const Pt3D& v);
inline Pt3D DimMid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }
// The foot of p on the unbounded line through a and b (a when they coincide).
Pt3D DimFoot(const Pt3D& p, const Pt3D& a, const Pt3D& b);
// Where the unbounded lines a0-a1 and b0-b1 meet: false when they are
// parallel or pass farther apart than the tolerance.
bool DimLinesMeet(const Pt3D& a0, const Pt3D& a1, const Pt3D& b0, const Pt3D& b1, double tolerance, Pt3D* out);

// Every text turned to the angle (degrees) with the orientation subtype.
void SetDimTextAngle(DimenClass& dimension, double degrees);
// The anchor of a text; the origin for an empty slot.
Pt3D DimItemAnchor(const DimenClass& dimension, int slot);
// Puts the text's anchor at the point and regenerates it.
void PlaceDimItem(DimenClass& dimension, int slot, const Pt3D& at);
// The corners (LL, UL, UR, LR, LL) of one text laid out at its anchor;
// false for an empty slot.
bool DimItemBox(const DimenClass& dimension, int slot, Pt3D out[5]);
// The text's width and size; 0 for an empty slot.
double DimItemWidth(const DimenClass& dimension, int slot);
double DimItemSize(const DimenClass& dimension, int slot);

// A line entity through the two points with the dimension's common
// attributes; with arrow set its first point carries the style's arrowhead.
EntData* MakeDimLine(const DimenClass& dimension, const Pt3D& a, const Pt3D& b, bool arrow);
// A line entity through the points, with the dimension's attributes and no arrowheads.
EntData* MakeDimPolyline(const DimenClass& dimension, const Pt3D* points, int count);
