#pragma once
// The "2DBoolean" tool: two picked kernel surfaces or solids combined into
// a new surface that follows them (unite, subtract the second from the
// first, or intersect), the two hidden, in one undo step per pass.
#include <cstdint>

class ASurfClass;
class EntData;

namespace SurfaceBooleanMode {
constexpr short kUnite = 0;
constexpr short kSubtract = 1;
constexpr short kIntersect = 2;
}  // namespace SurfaceBooleanMode

// The new surface of the mode's construction type, linked from both inputs
// in order, listed, drawn and recorded in the undo group the caller holds
// open, both inputs hidden. Null, with nothing changed, for the same entity
// twice, a mode outside 0 .. 2 or a build that fails.
ASurfClass* MakeSurfaceBoolean(EntData* first, EntData* second, short mode);

void Surface2DBooleanTool();
