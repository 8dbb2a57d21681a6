#pragma once
// Flat round sheets on plane surfaces.
#include "kernel/Body.h"

class EntData;

// A new sheet of one circular planar face of the radius about the plane
// surface's centre (its defining point 0), its normal the surface's plane
// normal; null for any other entity (without asking the kernel) and when
// the kernel makes no disk.
kern::BodyPtr MakePlanarDiskBody(EntData* entity, double radius);
