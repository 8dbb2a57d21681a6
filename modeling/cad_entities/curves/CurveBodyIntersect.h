#pragma once
// Where a curve meets the faces of a solid or kernel surface.
#include "math/pt3d.h"

class EntData;

// The points where the curve's edges cross or touch the faces of the
// entity's kernel body, in order along the curve, at most room of them;
// 0 when either has no kernel form.
int IntersectCurveWithBody(const EntData* curve, EntData* body, Pt3D* out, int room);
