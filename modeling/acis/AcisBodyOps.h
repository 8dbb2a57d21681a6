#pragma once
// Whole-body operations on bound entities and kernel measurements.
#include "kernel/Body.h"

class EntData;

// Replaces the entity's body by a B-spline copy, keeping its ids. 1 on
// success; 0 for unbound entities and failed conversions (not reported).
short ConvertAcisEntityToSpline(EntData* entity);

// Surface area of a body or of one face, to a relative accuracy of 0.001;
// 1 on success, the area untouched otherwise.
short GetAcisEntityArea(kern::Body* body, double* area);
short GetAcisEntityArea(const kern::Ref& face, double* area);
