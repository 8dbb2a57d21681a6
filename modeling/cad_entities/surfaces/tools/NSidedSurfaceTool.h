#pragma once
// The "NSided" surface tool: one surface covering a closed boundary of any
// number of curves picked in one go.
#include <vector>

class EntData;
class PassEdgeCurves;

void NSidedSurfaceTool();

// The boundary the current selection stands for, ordered end to end: groups
// give their curves, picked surface edges become edge curves of the pass,
// polygons are taken, anything else is left out. False, with the user told
// why, when two curves overlap or the curves do not close into one chain
// (the user may have the open ends marked).
bool CollectBoundaryCurves(std::vector<EntData*>& ordered, PassEdgeCurves& edges);
// When every selected entity is a curve, the boundary becomes the
// selection in selection order.
void UseSelectionOrderIfCurves(std::vector<EntData*>& ordered);
