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
// Rings (or a disc) of copies about the normal through the centre; xAxis is
// the work plane's X axis.
bool PolarDuplicateCopies(zolList* list, const PolarDupValues& values, const Pt3D& normal, const Pt3D& xAxis);
// Levels of copies about and along the normal through the centre.
bool CylindricalDuplicateCopies(zolList* list, const CylinDupValues& values, const Pt3D& normal);
// Rows of copies on the sphere about the centre; the points must not be
// collinear (CheckSpherDupValues).
bool SphericalDuplicateCopies(zolList* list, const SpherDupValues& values);

// The identity with a translation (type translation, cached origin the
// vector).
Xform3D TranslationXform(const Pt3D& offset);
