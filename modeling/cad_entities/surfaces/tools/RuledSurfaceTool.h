#pragma once
// The "Ruled" surface tool: a ruled surface through two or more sections
// picked in one go, and the section check it shares with the skin tool.
#include <vector>

class EntData;
class PassEdgeCurves;

// Sections one surface takes at most.
inline constexpr int kMostSections = 50;

void RuledSurfaceTool();

// The sections the current selection stands for, in selection order
// (picked surface edges become edge curves of the pass). False, with the
// user told why, for more than kMostSections, for a closed section lying in
// the plane of the one before it and for a section the kernel finds bad;
// false without a word for fewer than two.
bool CollectSectionCurves(std::vector<EntData*>& sections, PassEdgeCurves& edges);
