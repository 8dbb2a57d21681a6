#pragma once
// The pipe feature (subtype 217): a circle of the outer radius (params[0])
// swept along the chain of the path curves linked with LINK_SOLID_PIPE,
// hollowed into a tube when the inner radius (params[1]) is above 0. A pipe
// that cannot be built, or a tube that cannot be hollowed, keeps the solid's
// old body.
#include <cstdint>

class EntData;
class SolidClass;
class zolList;

inline constexpr std::uint8_t kPipeSubtype = 217;

// The pipe along the path entities (curves in any order; groups stand for
// their curves) with the solid's radii. 1 when the solid got the new body.
// No usable path edge, or no outer radius, fails without a report; kernel
// failures are reported naming the solid.
short AcisPipeAlongPath(zolList* path, SolidClass* solid);
// The rebuild of a pipe from its linked path.
short RebuildPipe(SolidClass* solid);
