#pragma once
// The "Project" tool: picked curves (groups give their members, a sketch's
// curve its sketch) carried along a direction onto a solid or kernel
// surface. Without the imprint switch each curve's projections are new
// curves under a hidden projection record that follows the curve and the
// target; with it the curves are imprinted into a new solid (subtype 46)
// or kernel surface (type 60) that stands in for the target, which is
// hidden. The way (1 wire projection, 2 the swept curve cut into the
// target, 3 the same on the picked face only) and the switch are kept in
// "Last Tools Options".
#include <cstdint>
#include <vector>

#include "cad_entities/core/ASurfTypes.h"
#include "math/pt3d.h"

class ASurfClass;
class EntData;

struct ProjectionInput {
  EntData* target = nullptr;
  int way = 1;
  int faceId = 0;
  Pt3D from, to;
};

// A hidden projection record (type 50) listed and recorded as made; null
// without a current list.
ASurfClass* NewProjectRecord();

// One record per entry, linked from the entry and the target, the curves
// it projects listed under it, all in one undo group; a sketch entry adds
// its profile curves to the end of the list instead. Entries added on the
// way are walked too. Answers the close of the group.
short ProjectCurvesOntoTarget(const ProjectionInput& input, std::vector<EntData*>& curves);

// A sketch in the list stands for all of it (the first found); otherwise
// the curves are tied to a new hidden profile record (type 36, not rebuilt
// from them) that becomes the list's only entry.
void WrapCurvesAsProfile(std::vector<EntData*>& curves);

// The imprint road: 1 when the new solid or surface was kept (or the
// target's kind has no imprint), with the target hidden in one undo group;
// 0 when the imprint failed, after which the document holds nothing of it:
// the new result and the profile record made for it are destroyed.
short ImprintCurvesOnTarget(const ProjectionInput& input, std::vector<EntData*>& curves);

void SurfaceProjectTool();
