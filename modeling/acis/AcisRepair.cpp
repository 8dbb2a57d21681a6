/*
 * Heals a copy of an entity's body, then simplifies it or merges its faces, and hands the result
 * to the entity as the last step that can change it. Each earlier failure returns 0 and drops the
 * copy, so the entity keeps its own body.
 */
#include "acis/AcisRepair.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/SimplifyEntity.h"
#include "kernel/MergeFaces.h"
#include "kernel/Picks.h"
#include "kernel/Simplify.h"
#include "kernel/Topology.h"

namespace {

constexpr double kRepairTolerance = 0.1;
constexpr double kMergeStitchTolerance = 0.001;
// FaceSurfaceKind: 1 plane, 2 cone or cylinder, 3 sphere, 4 torus.
bool IsAnalyticKind(int kind) { return kind >= 1 && kind <= 4; }

}  // namespace

void CountFaceSurfaceKinds(kern::Body* body, int* other, int* analytic) {
  int o = 0, a = 0;
  if (body) {
    for (const kern::Ref& face : kern::Faces(*body)) {
      if (IsAnalyticKind(kern::FaceSurfaceKind(face)))
        ++a;
      else
        ++o;
    }
  }
  if (other) *other = o;
  if (analytic) *analytic = a;
}

short RepairAcisEntity(EntData* entity) {
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy) || !copy) return 0;
  HealOptions options;
  options.simplify = 0;
  options.stitchTolerance = kRepairTolerance;
  options.geometryTolerance = kRepairTolerance;
  options.makeTolerant = 1;
  options.checkResult = 1;
  std::vector<kern::BodyPtr> input, output;
  input.push_back(std::move(copy));
  const short healed = HealAcisBody(input, output, options);
  // Only the last body of the output is used.
  if (healed == 0 || output.empty() || !output.back()) return 0;
  kern::BodyPtr body = std::move(output.back());
  if (healed == kHealedDamaged) {
    kern::FaceTypeCounts before, after;
    // A failed simplification discards the healed copy as well.
    if (!kern::SimplifyBody(*body, kSimplifyTolerance, before, after).ok()) return 0;
  }
  // release() gives up ownership, so body is null from here on.
  ReplaceAcisEntity(entity, body.release(), 0);
  return 1;
}

short MergeEntityFaces(EntData* entity, int* counts) {
  int unused[4] = {0, 0, 0, 0};
  // Lets the code below write counts without testing for a null pointer.
  int* c = counts ? counts : unused;
  for (int i = 0; i < 4; ++i) c[i] = 0;
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy) || !copy) return 0;
  // Must come before the copy is moved into input, which leaves it null.
  CountFaceSurfaceKinds(copy.get(), &c[kOtherBefore], &c[kAnalyticBefore]);
  HealOptions options;
  options.simplify = 1;
  options.stitchTolerance = kMergeStitchTolerance;
  options.geometryTolerance = 0;
  options.makeTolerant = 0;
  options.checkResult = 0;
  std::vector<kern::BodyPtr> input, output;
  input.push_back(std::move(copy));
  if (HealAcisBody(input, output, options) == 0 || output.empty() || !output.back()) return 0;
  kern::BodyPtr body = std::move(output.back());
  if (!kern::MergeFaces(*body).ok()) return 0;
  int other = 0, analytic = 0;
  // Counted while body still owns the result; after release() it would be null and count as 0 and
  // 0.
  CountFaceSurfaceKinds(body.get(), &other, &analytic);
  ReplaceAcisEntity(entity, body.release(), 0);
  c[kOtherAfter] = other;
  c[kAnalyticAfter] = analytic;
  return 1;
}
