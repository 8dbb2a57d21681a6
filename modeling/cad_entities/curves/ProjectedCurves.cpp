/*
 * Projects a curve onto a body by imprinting it on a copy and turning the edges the imprint made
 * into curve entities. The direction picks the path: a usable one goes through ImprintToolOnTarget
 * and ByMethod, a vanishing one fits a spline through nearest points. Both ends rely on persistent
 * ids: the tool's are stripped before the imprint, so an edge without an id afterwards counts as
 * new. Kernel results reach the caller's body only on success, which lets an untouched copy serve
 * as the fallback.
 */
#include "cad_entities/curves/ProjectedCurves.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisPicks.h"
#include "acis/EdgeInEntity.h"
#include "acis/EntityWires.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/Imprint.h"
#include "kernel/Imprints.h"
#include "kernel/Offsets.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

// ProjectCurveToSurfaceEntity and ImprintToolOnTarget compare with the same limit, so a direction
// accepted by the first is not turned down by the second for its length.
constexpr double kNoDirection = 1e-7;

// The outcome of the copy is not passed on; callers test the pointer, which stays null when no
// body was put in it.
kern::BodyPtr ProjectedCurvesCopyOf(EntData* entity) {
  kern::BodyPtr copy;
  CopyAcisBody(entity, copy);
  return copy;
}

// The tool's own body, or a wire made for it.
kern::BodyPtr ToolBody(EntData* tool) {
  if (kern::BodyPtr copy = ProjectedCurvesCopyOf(tool)) return copy;
  return MakeEntityWireBody(tool);
}

// The lumps of the body that meet an edge of the tool, as one body.
kern::BodyPtr LumpsTouching(const kern::Body& body, kern::Body& tool) {
  std::vector<kern::BodyPtr> lumps;
  if (!kern::SeparateLumps(body, lumps).ok()) return nullptr;
  kern::BodyPtr kept;
  for (kern::BodyPtr& lump : lumps) {
    bool touches = false;
    for (const kern::Ref& edge : kern::Edges(tool)) {
      bool meets = false;
      // One touching edge is enough, and after it the kernel is no longer asked. A test that fails
      // counts as no contact.
      touches = touches || (kern::EdgeMeetsBody(edge, *lump, meets).ok() && meets);
    }
    if (!touches) continue;
    // The first touching lump becomes the result and later ones are merged into it; with no
    // touching lump the result stays null.
    if (!kept) kept = std::move(lump);
    else if (!kern::Combine(*lump, *kept).ok()) return nullptr;
  }
  return kept;
}

// The remainder of a swept tool ends on the target along edges that lie in
// its faces: those edges imprinted.
kern::Outcome ImprintWhereItEnds(const kern::Body& target, kern::Body& remainder, kern::BodyPtr& work) {
  std::vector<kern::BodyPtr> ends;
  for (const kern::Ref& edge : kern::Edges(remainder)) {
    kern::BodyPtr end;
    // An edge that cannot be made into a body of its own is passed over, and the others are still
    // imprinted.
    if (EdgeInEntity(edge, &target, EdgeInMode::kWithin) && kern::PieceBody(edge, end).ok())
      ends.push_back(std::move(end));
  }
  if (ends.empty()) return kern::Fail(kern::err::NotDone);
  // These are borrowed pointers; the bodies in ends must live until the imprint has run.
  std::vector<const kern::Body*> wires;
  for (const kern::BodyPtr& end : ends) wires.push_back(end.get());
  kern::BodyPtr imprinted;
  std::vector<kern::Ref> line;
  kern::Outcome done = kern::ImprintWires(target, wires, imprinted, line);
  if (done.ok()) work = std::move(imprinted);
  return done;
}

// Sets work only when the method succeeds. The sweep comes in with length kProjectionReach, not as
// a unit vector.
kern::Outcome ByMethod(kern::Body& target, kern::Body& tool, const kern::Pt& sweep, int faceId, int method,
                       kern::BodyPtr& work) {
  switch (method) {
    case ProjectionMethod::kSweptFace:
      // Every trace of the sweep through the target; the caller keeps those in the face.
      if (FindFaceById(&target, faceId, false).IsNull()) return kern::Fail(kern::err::BadArgument);
      [[fallthrough]];
    case ProjectionMethod::kProject: {
      kern::BodyPtr imprinted;
      // Dividing by the reach gives the unit direction back: a sweep of (0, 0, 200) becomes (0, 0,
      // 1).
      const kern::Pt unit{sweep.x / kProjectionReach, sweep.y / kProjectionReach, sweep.z / kProjectionReach};
      kern::Outcome done = kern::ImprintCurves(target, {&tool}, unit, imprinted);
      if (done.ok()) work = std::move(imprinted);
      return done;
    }
    case ProjectionMethod::kSweptCut: {
      kern::BodyPtr swept, cutter;
      if (kern::Outcome o = kern::SweepWireSheet(tool, sweep, swept); !o.ok()) return o;
      // The target is still needed for the imprint at the end, so a copy does the cutting; what is
      // left of the swept sheet is then searched for the lumps that still meet the tool.
      if (kern::Outcome o = kern::Copy(target, cutter); !o.ok()) return o;
      if (kern::Outcome o = kern::Subtract(*cutter, *swept); !o.ok()) return o;
      kern::BodyPtr remainder = LumpsTouching(*swept, tool);
      if (!remainder) return kern::Fail(kern::err::NotDone);
      return ImprintWhereItEnds(target, *remainder, work);
    }
    default: return kern::Fail(kern::err::BadArgument);
  }
}

}  // namespace

// The first copy has two uses: it is the input of the imprint and the answer when the direction,
// the tool or a kernel step fails.
kern::BodyPtr ImprintToolOnTarget(EntData* target, EntData* tool, const Pt3D& direction, int faceId, int method) {
  kern::BodyPtr spare = ProjectedCurvesCopyOf(target);
  if (!spare) return nullptr;
  kern::BodyPtr toolBody = ToolBody(tool);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // Written as a negated comparison so that a NaN length is refused too; the second test refuses
  // an infinite one.
  if (!toolBody || !(length >= kNoDirection) || !std::isfinite(length)) return spare;
  // The edges the imprint makes are told by having no id: the tool's own ids must not come along.
  kern::RemoveIds(*toolBody);
  // A direction of (0, 0, 2) has length 2 and scale 100, giving a sweep of (0, 0, 200); only the
  // line of the direction matters, not its size.
  const double scale = kProjectionReach / length;
  const kern::Pt sweep{direction.x * scale, direction.y * scale, direction.z * scale};
  kern::BodyPtr work;
  if (!ByMethod(*spare, *toolBody, sweep, faceId, method, work).ok() || !work) return spare;
  return work;
}

short PulledSpline(EntData* curve, kern::Body* body, int faceId, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!curve || !body) return 0;
  std::vector<Pt3D> feet;
  // Samples run from 0 to 1 in steps of 1/49, both ends included. One that cannot be evaluated or
  // finds no nearest point is left out, so the spline may pass through fewer than kPullSamples
  // points.
  for (int k = 0; k < kPullSamples; ++k) {
    Pt3D point, tangent, foot;
    double u = 0, v = 0;
    // Handed over by address, so it is set again for each sample.
    int onFace = faceId;
    if (!CurveClass::Evaluate(curve, double(k) / (kPullSamples - 1), 1, &point, &tangent)) continue;
    if (ClosestPointOnFaces(body, point, &foot, &u, &v, &onFace)) feet.push_back(foot);
  }
  if (feet.size() < 2) return 0;
  BSplClass* spline = nullptr;
  if (!BSplClass::ToBSpline(feet.data(), static_cast<int>(feet.size()), &spline) || !spline) return 0;
  *out = spline;
  return 1;
}

short ClosestPointSpline(EntData* curve, EntData* target, EntData** out) {
  return PulledSpline(curve, GetAcisEntity(target), -1, out);
}

short ProjectCurveToSurfaceEntity(ASurfClass* surface, EntData* curve, EntData* target, const double direction[3],
                                  zolList* out) {
  if (!surface || !curve || !target || !direction || !out) return 0;
  kern::BodyPtr body = ProjectedCurvesCopyOf(target);
  // The wire is made only to learn whether the curve can give one; it is dropped at once.
  if (!body || !MakeEntityWireBody(curve)) return 0;
  const Pt3D along{direction[0], direction[1], direction[2]};
  // The fraction is cut off: 2.9 selects method 2.
  const int method = static_cast<int>(surface->RealParams[0]);
  const int faceId = surface->IntParams[1];
  if (std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z) >= kNoDirection) {
    body = ImprintToolOnTarget(target, curve, along, faceId, method);
    if (!body) return 0;
  } else {
    // A successful pull gives one spline and ends here. After a failed one the edge loop below
    // runs on the plain copy.
    EntData* pulled = nullptr;
    if (ClosestPointSpline(curve, target, &pulled)) {
      out->Add(pulled);
      return 1;
    }
  }
  kern::BodyPtr face;
  if (method == ProjectionMethod::kSweptFace) {
    // Looked up in the target's own body, where the face is still whole; in the imprinted copy the
    // new edges may have split it.
    const kern::Ref found = FindFaceById(GetAcisEntity(target), faceId, false);
    if (!found.IsNull()) kern::PieceBody(found, face);
  }
  const kern::Xform identity;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    // An edge with an id belonged to the target before the imprint.
    if (kern::GetId(edge) != kern::NoId) continue;
    if (method == ProjectionMethod::kSweptFace && !EdgeInEntity(edge, face.get(), EdgeInMode::kWithin)) continue;
    EntData* made = nullptr;
    // The new entity takes the display level of the projected curve; an edge that cannot be
    // converted is skipped without failing the call.
    if (EdgeToCurveEntity(edge, &identity, EdgeCurveMode::kKernelCurveKept, curve->Header.DisplayLevel, &made))
      out->Add(made);
  }
  return 1;
}
