#pragma once
// The copy steps of the linear, polar, cylindrical and spherical duplicates:
// every copy goes through XformEntities, inside the undo group the calling
// tool opened. Each answers false when a step failed; the engine has then
// taken the whole group back and no further copy is made.
#include <cstdint>

#include "base/zolList.h"
#include "math/Xform3D.h"
#include "math/DuplicateGeometry.h"

// A transformed copy of every entity of the list, selected; with first set
// the first selection deselects everything before it.
bool CopyListWithXform(zolList* list, const Xform3D& xform, std::int16_t linked, std::int16_t first);

// The grid of Linear duplicate in the plane with the normal.
bool LinearDuplicateCopies(zolList* list, const LinearDupValues& values, const Pt3D& normal);
// Rings (or a disc) of copies about the work-plane normal through the
// centre.
bool PolarDuplicateCopies(zolList* list, const PolarDupValues& values);
// Levels of copies about and along the work-plane normal through the centre.
bool CylindricalDuplicateCopies(zolList* list, const CylinDupValues& values);
// Rows of copies on the sphere about the centre; nothing for points on one
// line.
bool SphericalDuplicateCopies(zolList* list, const SpherDupValues& values);

// The vector of length d from ref away from the centre; for ref on the
// centre (within 1e-4) the one that takes ref to distance d from the centre
// along the work-plane X axis.
void RadialOffset(Pt3D* offset, const Pt3D& centre, const Pt3D& ref, double d);
// The transform becomes the move by that offset followed by the transform.
void AddRadialOffset(Xform3D* xform, const Pt3D& centre, const Pt3D& ref, double d);
// One copy of every entity of the list, moved (not turned) so that ref goes
// where the radial offset of d and the rotation by the angle about the
// work-plane normal through the centre take it.
bool PolarCopyKeepOrientation(zolList* list, const Pt3D& centre, double angle, const Pt3D& ref, std::int16_t linked,
                              double d);

// 1 with axis (R - C) x (M - C), not made unit; for points on one line the
// "Error" box and 0.
std::int16_t SphericalDupAxis(const Pt3D& c, const Pt3D& r, const Pt3D& m, Pt3D* axis);

// The identity with a translation (type translation, cached origin the
// vector).
Xform3D TranslationXform(const Pt3D& offset);
