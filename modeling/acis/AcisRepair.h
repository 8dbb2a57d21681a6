#pragma once
// Whole-body repair and face merge of document entities through the healing
// road. Both work on a copy and give the entity the result only on success.
class EntData;

namespace kern {
class Body;
}

// Counts of MergeEntityFaces, in this order.
enum FaceCountSlot { kOtherBefore = 0, kAnalyticBefore = 1, kOtherAfter = 2, kAnalyticAfter = 3 };

// Faces on a plane, cylinder or cone, sphere or torus count as analytic,
// every other face as other; both start at 0.
void CountFaceSurfaceKinds(kern::Body* body, int* other, int* analytic);

// Heals the entity's body (sewing and geometry at 0.1, tolerances widened,
// the result checked); a healed body that still fails the check is
// simplified. 1 when the entity got the repaired body, 0 when it keeps its
// own.
short RepairAcisEntity(EntData* entity);

// Heals and merges faces that lie on one analytic surface. counts (four
// ints, see FaceCountSlot) are all 0 first; the counts before are filled
// once there is a body, those after only on success. 1 when the entity got
// the merged body.
short MergeEntityFaces(EntData* entity, int* counts);
