#pragma once
// The profile features: the extrusion (subtype 4), the revolve (subtype 1)
// and the sweep along a path (subtype 3), each rebuilt from the profile and
// path entities linked to the solid. Every failure leaves the solid's old
// body; kernel failures are reported once, naming the solid; missing inputs
// fail silently.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"
#include "math/pt3d.h"

class SolidClass;
class EntData;

// Text ids of the profile features' own failures.
inline constexpr std::uint32_t kSweepNoTargetBodyText = 7241;
inline constexpr std::uint32_t kSymmetricHalfText = 7242;

// Extrusion: a profile that is a solid or kernel surface sweeps its face,
// any other a covered curve; option 0 = 1 hands the work to ExtrudeProfile.
short ExtrudeFeature(EntData* profile, EntData* upTo, SolidClass* solid);
short ExtrudeCurveProfile(SolidClass* solid, EntData* curve);
short ExtrudeBodyFace(SolidClass* solid, EntData* profile, EntData* upTo);
// The extrusion modes of option 1: 2 along the direction (values 4 to 6),
// 3 up to the body of the second linked entity, 4 symmetric (half the
// distance to each side; both halves or nothing); others by the distance
// along the profile's normal. The profile is the sheet when given, else the
// first linked entity.
short ExtrudeProfile(SolidClass* solid, EntData* sheet);

// Revolve about the axis (unit direction) through the point.
short AcisRevolveProfile(EntData* profile, const Pt3D& axisDirection, const Pt3D& axisPoint, SolidClass* solid);

// Sweep along the path curves (in path order). Placement (option 0): 1 or 2
// keeps the profile where it lies; other values move its reference point
// (the given one, else its box centre) to the path start, its plane across
// the start tangent.
short AcisSweepAlongPath(EntData* profile, const std::vector<EntData*>& path, SolidClass* solid,
                         const Pt3D* reference, EntData* target);

// The sweep with the feature's settings: twist (value 0), draft (value 1),
// rigid (option 0 = 2), up to the target's body (option 1 = 2; a target
// without a body fails) or the portion between defining points 0 and 1
// (option 1 = 3). On success the solid has the body.
kern::Outcome AcisSweepWithLaws(const kern::Body& profile, const kern::Body& path, SolidClass* solid,
                                EntData* target, bool makeSolid);

// The rebuild group of the profile solids: the three features, the thin
// solid (241) and the sweep along two rails (245); -1 for other subtypes.
short RebuildProfileOperation(SolidClass* solid);
