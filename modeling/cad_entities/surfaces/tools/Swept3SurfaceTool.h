#pragma once
// The "Swept3" surface tool: one or more profiles swept along two rails,
// one surface per pass. Ctrl held while the tool waits for a pick asks for
// the alternative sweep, which the surface made next records.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntPick.h"

class EntData;
class PassEdgeCurves;

// 1 while Ctrl asks for the alternative sweep.
extern std::int16_t gSwept3Alternative;
// The pick the tool waits for: 0 the profiles, 1 the first rail, 2 the
// second rail.
extern std::int16_t gSwept3Step;

void Swept3SurfaceTool();
// The profiles, then each rail (the curve of a picked surface edge standing
// for it); true when a profile and both rails came.
bool PickSwept3Inputs(SelectRequest request, std::vector<EntData*>& profiles, EntData*& rail1, EntData*& rail2,
                      PassEdgeCurves& edges);
// The tool's Ctrl-key hook: the prompt of the current pick in its normal
// form once Ctrl is up, in its alternative form once per press.
short Swept3CtrlHook(short state);
