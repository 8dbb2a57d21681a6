#pragma once
// Bend (subtype 50), twist (51) and stretch (52) solids: each holds a
// deformed copy of the entity linked to it first (LINK_SOLID_BEND,
// LINK_SOLID_TWIST, LINK_SOLID_STRETCH). Their fields:
//   bend:    point 0 the neutral root, xDir the neutral axis, yDir the bend
//            direction, params[0] the radius, params[1] the angle in
//            degrees, S1 the option (1: centred on the root);
//   twist:   points 0 and 1 the axis, params[0] and params[1] the start and
//            end angles in degrees, params[2] the continuity number;
//   stretch: points 0 and 1 the axis, params[1] the distance, params[2] the
//            continuity number;
//   bend to curve (54): the entity to bend linked first and the curve second
//            (LINK_SOLID_BEND); points 0 and 1 the line laid on the curve,
//            points 2 and 3 a line giving the bend direction.
// Each rebuild answers 1 when the body was replaced and 0 otherwise, the old
// body kept; refused values are reported naming the solid.
#include <cstdint>

class SolidClass;

namespace WarpSubtype {
constexpr std::uint8_t kBend = 50;
constexpr std::uint8_t kTwist = 51;
constexpr std::uint8_t kStretch = 52;
constexpr std::uint8_t kBendToCurve = 54;
}  // namespace WarpSubtype

short RebuildBendSolid(SolidClass* solid);
short RebuildTwistSolid(SolidClass* solid);
short RebuildStretchSolid(SolidClass* solid);
short RebuildBendToCurve(SolidClass* solid);
