#pragma once
// Round flat sheets on plane surfaces, and the ones that stand for plane
// surfaces in kernel operations.
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// The centre (defining point 0) and unit normal of a plane surface (kind 2,
// subtype 10): the normal of its first defining points that span a plane,
// else the surface's plane normal. False for any other entity and for a
// plane surface without points.
bool PlaneSurfaceFrame(const EntData* entity, Pt3D* centre, Pt3D* normal);
// A new sheet of one circular planar face of the radius about the plane
// surface's centre, across its normal; null for any other entity (without
// asking the kernel) and when the kernel makes no disk.
kern::BodyPtr MakePlanarDiskBody(const EntData* entity, double radius);
