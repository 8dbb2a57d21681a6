#pragma once
// The slab's body: a closed planar outline swept along a direction by a
// thickness with a draft, bound to its entity in place of the old body.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

// 1 when the swept body was bound. 0 without a message for an outline that
// gives no face (fewer than three distinct corners, no plane); 0 after one
// report naming the entity when the sweep fails; 0 without a message, the
// old body kept, when the swept body fails the kernel's check. A negative
// thickness sweeps against the direction.
short AcisSweepSlab(EntData* entity, const std::vector<Pt3D>& outline, const Pt3D& direction, double thickness,
                    double draftDegrees);
