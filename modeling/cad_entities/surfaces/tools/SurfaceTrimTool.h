#pragma once
// The "Trim" tool: a kernel surface split by cutting entities into pieces
// that follow it and its cutters through a hidden trim record.
#include <vector>

class ASurfClass;
class EntData;

// Splits the surface's body by the cutters (the surface itself among them
// is left out) into one new surface per face, hides the surface and
// records the pieces and the trim record in one undo group. The record,
// or null when the split fails or gives no piece (nothing changed then).
ASurfClass* TrimSurfaceByCutters(EntData* surface, const std::vector<EntData*>& cutters);

void SurfaceTrimTool();
