#pragma once
// Arrays of a union or subtraction feature's tool: copies turned about an
// axis (subtype 209) or laid out on a grid (subtype 208), each united with
// or subtracted from the parent solid's body.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t LINK_SOLID_POLAR_ARRAY = 70;
inline constexpr std::uint8_t LINK_SOLID_RECT_ARRAY = 71;

inline constexpr std::uint32_t kArrayCountText = 7089;
inline constexpr std::uint32_t kArrayTooManyText = 7090;
inline constexpr std::uint32_t kArrayCombineText = 7091;
// The most instances an array makes; more is refused with a message.
inline constexpr int kMaxArrayInstances = 10000;

// A copy of the tool of a union (unite true) or subtraction feature; 0 for
// any other feature or one without a tool body.
short GetArrayTool(EntData* feature, kern::BodyPtr& tool, bool& unite);

// Unites or subtracts each tool with the blank in turn; the first failure is
// reported once and ends it with 0 (the blank may be half combined: callers
// work on a copy).
short CombineToolCopies(kern::Body& blank, std::vector<kern::BodyPtr>& tools, bool unite);

// Polar array: options item 0 instances (the feature's own counted), value
// 0 the total angle in degrees, xDir the axis through point1. Rectangular
// array: options 0 and 1 rows and columns, values 0 and 1 their spacings
// along xDir and yDir. 1 when the solid got the new body; 0 with the old
// body kept otherwise (missing links or tool silently; a count below 1, too
// many instances or a failed combination with one report).
short PolarFeatureArray(SolidClass* solid);
short RectFeatureArray(SolidClass* solid);
