/*
 * Runs kernel operations over the bodies of entities. The boolean and the stitch work on operand
 * bodies of their own and touch the target only in the last step, through ReplaceAcisEntity, so an
 * operand or kernel step that fails before it leaves the target as it was. The curve and face
 * intersection reads the entity's own body and hands back points only.
 */
#include "cad_entities/curves/EntityBooleans.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "base/zolList.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/CurveRelations.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr int kPlaneSurfaceKind = 1;

bool IsSolid(EntData* entity) { return entity && entity->Header.IsType(EntKind::kSolid); }

kern::BodyPtr OperandBody(EntData* entity, bool asCopy) {
  kern::BodyPtr body;
  if (asCopy) {
    CopyAcisBody(entity, body);
    return body;
  }
  return BooleanOperandBody(entity);
}

}  // namespace

short AcisBooleanEntities(EntData* a, EntData* b, short operation, EntData* target) {
  if (!a || !b) return 0;
  // One solid is enough to make both operands plain copies: a polygon paired with a solid goes to
  // CopyAcisBody and gets no wire, and a surface keeps its two-sided faces.
  const bool copies = IsSolid(a) || IsSolid(b);
  kern::BodyPtr blank = OperandBody(a, copies);
  kern::BodyPtr tool = OperandBody(b, copies);
  if (!blank || !tool) return 0;
  kern::Outcome done;
  switch (operation) {
    // The tool comes first and the blank is changed in place, so the result is read from blank
    // below.
    case RegionBoolean::kUnite: done = kern::Unite(*tool, *blank); break;
    case RegionBoolean::kSubtract: done = kern::Subtract(*tool, *blank); break;
    case RegionBoolean::kIntersect: done = kern::Intersect(*tool, *blank); break;
    default: break;
  }
  if (!done.ok()) {
    AcisReportOutcome(done, nullptr, nullptr);
    return 0;
  }
  // An intersection that leaves no faces ends here, before the target's body is replaced.
  if (!target || kern::Faces(*blank).empty()) return 0;
  return ReplaceAcisEntity(target, blank.release(), 0) ? 1 : 0;
}

kern::BodyPtr BooleanOperandBody(EntData* entity) {
  if (!entity) return nullptr;
  if (entity->Header.IsType(EntKind::kPolygon)) {
    if (kern::BodyPtr wire = MakeEntityWireBody(entity)) return wire;
  }
  if (!entity->Header.IsType(EntKind::kKernelSurface)) return nullptr;
  kern::BodyPtr copy;
  if (!CopyAcisBody(entity, copy)) return nullptr;
  // Planar faces keep both sides; only the copy is changed.
  for (const kern::Ref& face : kern::Faces(*copy))
    if (kern::FaceSurfaceKind(face) != kPlaneSurfaceKind && kern::Sides(face) == 2) kern::SetSides(face, 1);
  return copy;
}

short StitchSurfaceList(zolList* surfaces, EntData* result) {
  auto* target = dynamic_cast<ASurfClass*>(result);
  if (!surfaces || !target) return 0;
  std::vector<kern::BodyPtr> input;
  for (int i = 0; i < surfaces->Count(); ++i) {
    kern::BodyPtr copy;
    // One entry without a body ends the whole stitch.
    if (!CopyAcisBody(static_cast<EntData*>(surfaces->Get(i)), copy)) return 0;
    input.push_back(std::move(copy));
  }
  HealOptions options;
  options.simplify = target->Options[0];
  options.closedFlag = 0;
  options.stitchTolerance = target->RealParams[0];
  options.geometryTolerance = target->RealParams[2];
  // The fraction is cut off, so 0.9 gives 0 and 1.5 gives 1.
  options.makeTolerant = static_cast<short>(target->RealParams[3]);
  options.splitInvalidBodies = 0;
  options.checkResult = 1;
  std::vector<kern::BodyPtr> output;
  const short healed = HealAcisBody(input, output, options);
  // A body that fails the check is not bound.
  if ((healed != kHealedClosed && healed != kHealedOpen) || output.empty() || !output.front()) return 0;
  // Only the first healed body is bound; further ones are freed with output on return.
  kern::Body* body = output.front().release();
  if (!ReplaceAcisEntity(target, body, 0)) return 0;
  return IsClosedAcisBody(body, 0) ? 2 : 1;
}

short EdgeFaceIntersect(EntData* body, EntData* curve, short maxCount, Pt3D* points, int* count) {
  // Cleared before the checks, so every early return leaves a count of 0.
  if (count) *count = 0;
  kern::Body* target = GetAcisEntity(body);
  if (!target || !points || !count || maxCount <= 0 || kern::Faces(*target).empty()) return 0;
  kern::BodyPtr wire = curve ? MakeEntityWireBody(curve) : nullptr;
  if (!wire) return 1;
  std::vector<kern::Pt> hits;
  for (const kern::Ref& edge : kern::Edges(*wire)) {
    if (*count >= maxCount) break;
    if (!kern::EdgeFaceIntersect(edge, *target, maxCount - *count, hits).ok()) {
      *count = 0;
      // Points of earlier edges stay in the array but no longer count.
      return 0;
    }
    for (const kern::Pt& p : hits) points[(*count)++] = Pt3D{p.x, p.y, p.z};
  }
  return 1;
}
