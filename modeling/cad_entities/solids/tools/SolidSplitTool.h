#pragma once
// The "Split" tool of the "SolMisc:" palette: cuts a solid into pieces with
// a plane surface, a kernel surface or another solid. The pieces are made at
// once as plain solids (subtype 204); a hidden split feature (subtype 205)
// records the target and the splitter they came from, and the target is
// hidden. Each split is one undo group.
#include <cstdint>

class EntData;
class SolidClass;

inline constexpr std::uint32_t kSplitTargetPrompt = 1236;
inline constexpr std::uint32_t kSplitToolPrompt = 1237;
inline constexpr std::uint32_t kSplitUndoText = 1167;

// Passes until the tool changes.
void SolidSplitTool();
// Splits the target by whichever of the three is given (tried in the order
// surface, kernel surface, container). 1 once the pieces are made; 0, with
// nothing changed, when the kernel failed, fewer than two pieces came back
// or a solid could not be made.
short SplitSolidBy(EntData* target, EntData* kernelSurface, EntData* surface, EntData* container);
// What makes the solid of each piece (null when there is no room); null
// puts back the plain allocation. Tests run out of room with it.
using SplitPieceMaker = SolidClass* (*)();
void SetSplitPieceMaker(SplitPieceMaker maker);
// A hidden split feature appended and recorded as created; null when none
// can be made.
SolidClass* NewSplitFeatureSolid();
