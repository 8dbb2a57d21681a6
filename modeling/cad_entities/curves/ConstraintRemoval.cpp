/*
 * Collects a curve's live constraints first, then erases, optionally records and marks each one
 * deleted.
 */
#include "cad_entities/curves/ConstraintRemoval.h"

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"

int RemoveCurveConstraints(EntData* curve, std::int16_t record) {
  if (!curve || !curve->Links) return 0;
  std::vector<EntData*> constraints;
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(curve->Links, LINK_CONSTRAINTS, n, &child); ++n)
    if (child && !child->Header.Deleted) constraints.push_back(child);
  // The walk by number n is finished before the first deletion, so no link is looked up while
  // constraints are changing.
  for (EntData* constraint : constraints) {
    constraint->Draw(0);
    if (record) constraint->UndoAction(5, UndoFlag::kDelete);
    constraint->Header.SetDeleted(2);
  }
  return static_cast<int>(constraints.size());
}
