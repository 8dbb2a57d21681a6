#pragma once
// The parting-line feature (232): the faces on both sides of a line on its
// base solid tapered, those lying further along the taper direction (xDir)
// by value 0 in degrees, the others by value 1 (0 leaves them as they are);
// with positive angles both sides narrow as they leave the line. The line is
// where a parting tool (a sheet) cuts the body, or curves lying on it.
#include <cstdint>
#include <vector>

class EntData;
class SolidClass;

// Texts of the curve road's message when no curve lies along the body.
inline constexpr std::uint32_t kPartingCurvesOffText = 32;
inline constexpr std::uint32_t kPartingCurvesOffTitle = 33;
inline constexpr std::uint32_t kPartingCurveNoEdgeText = 8745;

// With a tool the line is imprinted from it, otherwise from the curves. 1
// when the solid holds the tapered body; on failure it keeps its old one.
short PartingLineFeature(EntData* base, const std::vector<EntData*>& curves, EntData* tool, SolidClass* solid);
// The rebuild entry: the base at end 1 of the feature's parting-line link;
// at end 2 either the tool (a surface) or the first of the curves, the
// others following at ends 3 and on.
short RebuildPartingLineFeature(SolidClass* solid);
