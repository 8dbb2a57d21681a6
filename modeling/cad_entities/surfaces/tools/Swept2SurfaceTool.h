#pragma once
// The "Swept2" surface tool: one profile curve swept along a path curve,
// one surface per pass. The status line's style and termination choices
// (remembered in gLastStyleSelect and gLastTermSelect) decide whether the
// tool also asks for the point of the profile that follows the path
// (style 2), a solid or surface at which the sweep ends (termination 2) or
// two points of the path between which it runs (termination 3).
#include <cstdint>

class ASurfClass;
class EntData;

void Swept2SurfaceTool();
// The passes for one pair of choices until the tool changes.
void Swept2Run(std::int16_t style, std::int16_t termination);
// RealParams[4] and [5] := the parameters of the surface's two defining
// points on the last of the curves that passes within 0.001 of each; a
// point near none leaves its parameter as it was.
void FindPathParameters(ASurfClass* surface, const EntData* const* curves, int count);
