#pragma once
// The point of a kernel surface nearest a given point, with the surface's
// normal there.
#include "math/pt3d.h"

class EntData;

// Only kernel surfaces (kind 15) answer: the nearest point on the faces of
// their body and the outward unit normal of the face found, evaluated there.
// False for other entities, without a body or when the face gives no normal.
bool SurfaceClosestPointNormal(EntData* entity, const Pt3D& point, Pt3D* closest, Pt3D* normal);
