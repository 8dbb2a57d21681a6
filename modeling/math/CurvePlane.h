#pragma once
// The plane in which a curve's points lie.
#include "math/pt3d.h"

// The unit normal of the plane of the points; false, leaving normal
// untouched, when they are collinear or do not lie in one plane.
bool CurvePlaneNormal(const Pt3D* points, int count, Pt3D* normal);
