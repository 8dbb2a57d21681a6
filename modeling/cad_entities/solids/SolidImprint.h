#pragma once
// The imprint (subtype 46): a copy of the target's body whose faces are
// divided along curves projected onto it along the direction from the
// solid's defining point 0 to point 1. The target is never changed.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kImprintSubtype = 46;
inline constexpr std::uint8_t LINK_BODY_IMPRINT = 106;

// 1 with the new body bound to the result (an imprint solid or surface); 0
// after one report (a target without a body: silently). Without curves the
// body is the target's as it is.
short AcisImprint(EntData* target, EntData* result, const Pt3D& direction, const std::vector<EntData*>& curves);

// The rebuild of an imprint solid or surface: the target is the first
// imprint source; the second, when there is one, gives the curves: a sketch
// solid its sketch curves, a surface of subtype 36 its profile curves, and
// any other entity is the first of the loose curves, the sources from the
// second on.
short RebuildImprintResult(EntData* imprint);
short RebuildImprint(SolidClass* solid);
