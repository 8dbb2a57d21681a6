#pragma once
// Align and distribute: lines up the boxes of the selected entities with a
// picked point along the work plane's X or Y axis or snaps them to its grid
// (methods 1 to 7), or spaces three or more of them evenly along one of
// those axes (8 along Y, 9 along X).
#include <cstdint>
#include <vector>

#include "math/Xform3D.h"
#include "math/pt3d.h"

// The Align submenu: item n runs method n.
constexpr short kAlignMenuId = 182;

class CPClass;
class EntData;

// The Align item of the "XForm:" palette: keeps the method in the status
// line and repeats.
void AlignTool();
// One step with the method on the selection (the Align submenu's item is the
// method).
void AlignSelection(int method);
// The step of methods 8 and 9; 1 when at least one entity moved.
std::int16_t DistributeSelection(int method);

// The entity's box, its extents computed afresh; false (corners untouched)
// for an entity without extents.
bool GetEntityBox(EntData* entity, Pt3D* minimum, Pt3D* maximum);
// The translation of methods 1 to 7 in the work plane's frame (none: the XY
// plane without a grid); identity for any other method.
Xform3D ComputeAlignXform(int method, const Pt3D& minimum, const Pt3D& maximum, const Pt3D& point,
                          const CPClass* plane);
// The even spacing of the entities' centres along the method's axis: the
// distance between the first and the last entity that have a box, over
// the number of entities with a box less one. False when fewer than two
// entities have a box.
bool ComputeDistributeSpacing(const std::vector<EntData*>& entities, int method, const CPClass* plane,
                              double* spacing);
// The move that puts the entity at the spacing from the previous entity's
// centre along the axis, on its own side; identity when either has no box.
Xform3D ComputeDistributeStep(EntData* entity, EntData* previous, int method, double spacing, const CPClass* plane);
