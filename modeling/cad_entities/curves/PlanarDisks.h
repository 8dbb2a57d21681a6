#pragma once
// Round flat sheets that stand for plane surfaces in kernel operations.
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// The centre (defining point 0) and unit normal (from its first defining
// points) of a plane surface: kind 2, subtype 10. False for any other
// entity or when its points span no plane.
bool PlaneSurfaceFrame(const EntData* entity, Pt3D* centre, Pt3D* normal);
// A sheet of one circular planar face of the radius about a plane surface's
// centre, across its normal; null for any other entity.
kern::BodyPtr MakePlanarDiskBody(const EntData* entity, double radius);
