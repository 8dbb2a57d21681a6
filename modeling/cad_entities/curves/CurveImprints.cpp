/*
 * Marks curves and entities onto a copy of a target's body, then cuts that copy into two-sided
 * sheets, one per face. ImprintCurvesToFaceSheets owns the copy and passes it by reference to
 * ImprintEntityOnBody, which picks a way to imprint from the entry's type and, for a curve, from
 * the links that record how it was made. The helpers swap the imprinted body in on success, so
 * entries build on one another and a failed attempt leaves the body ready for the next way. A
 * global interrupt flag, read between attempts, ends the run early.
 */
#include "cad_entities/curves/CurveImprints.h"

#include <cmath>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisPicks.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/PlanarDisks.h"
#include "cad_entities/curves/ProjectedCurves.h"
#include "kernel/Attributes.h"
#include "kernel/Imprint.h"
#include "kernel/Imprints.h"
#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

bool Interrupted() { return globals && globals->KernelInterrupt == kErrorInterrupted; }

// Puts the imprinted body in the work body's place when the imprint worked.
kern::Outcome Keep(kern::Outcome done, kern::BodyPtr& imprinted, kern::BodyPtr& body) {
  // The second test covers an imprint that succeeds without handing back a body: the work body
  // then stays as it was.
  if (done.ok() && imprinted) body = std::move(imprinted);
  return done;
}

kern::Outcome ImprintWire(const kern::Body& wire, kern::BodyPtr& body) {
  // The looser tolerance lasts until this function returns; ImprintTool runs without it.
  const kern::ResAbsScope loose(kCurveImprintResAbs);
  kern::BodyPtr imprinted;
  std::vector<kern::Ref> line;
  return Keep(kern::ImprintWires(*body, {&wire}, imprinted, line), imprinted, body);
}

kern::Outcome ImprintTool(const kern::Body& tool, kern::BodyPtr& body) {
  kern::BodyPtr imprinted;
  std::vector<kern::Ref> line;
  return Keep(kern::Imprint(*body, tool, imprinted, line), imprinted, body);
}

// A null entity answers null, so lookups can be chained without a test after each one. The n picks
// among several links of the same kind, starting at 1.
EntData* LinkedFirst(EntData* entity, std::uint8_t kind, int n = 1) {
  EntData* linked = nullptr;
  return entity && LINK_GetPLink(entity->Links, kind, n, &linked) ? linked : nullptr;
}

// A curve made by projecting another onto a surface: projected again along
// the same direction.
bool ImprintProjectionCurve(EntData* curve, kern::BodyPtr& body) {
  // The links run in two steps: from the curve to the construction that made it, then from the
  // construction to its source curve (1) and to its second input (2).
  EntData* made = LinkedFirst(curve, LINK_ISECT_CRVSURFPROJ);
  if (!made || !LinkedFirst(made, LINK_ISECT_CRVSURFPROJ, 1) || !LinkedFirst(made, LINK_ISECT_CRVSURFPROJ, 2) ||
      made->GetNumDefPoints() < 2)
    return false;
  // The wire is the source curve's, not the projected curve's, because the kernel repeats the
  // projection itself.
  kern::BodyPtr wire = MakeEntityWireBody(LinkedFirst(made, LINK_ISECT_CRVSURFPROJ, 1));
  if (!wire) return false;
  Pt3D a, b;
  made->GetPts(&a, 0);
  made->GetPts(&b, 1);
  kern::BodyPtr imprinted;
  // The direction is the construction's second defining point minus its first: (0,0,5) and (0,0,2)
  // project along (0,0,-3).
  return Keep(kern::ImprintCurves(*body, {wire.get()}, {b.x - a.x, b.y - a.y, b.z - a.z}, imprinted), imprinted,
              body)
      .ok();
}

// A curve where two surfaces meet, imprinted on one of them: the other's body
// imprinted.
bool ImprintSurfaceIntersection(EntData* curve, kern::BodyPtr& body, EntData* target) {
  EntData* made = LinkedFirst(curve, LINK_ISECT_SURFSURF);
  EntData* a = LinkedFirst(made, LINK_ISECT_SURFSURF, 1);
  EntData* b = LinkedFirst(made, LINK_ISECT_SURFSURF, 2);
  // The target must itself be one of the two surfaces; otherwise the other one could not be told
  // apart, and the caller goes on to the next way.
  if (!a || !b || (target != a && target != b)) return false;
  kern::BodyPtr other;
  return CopyAcisBody(target == a ? b : a, other) && ImprintTool(*other, body).ok();
}

// A curve where a plane meets a surface: the plane imprinted as a disk.
bool ImprintPlaneIntersection(EntData* curve, kern::BodyPtr& body, EntData* target) {
  EntData* made = LinkedFirst(curve, LINK_ISECT_PLNSURF);
  EntData* plane = LinkedFirst(made, LINK_ISECT_PLNSURF, 1);
  // Both inputs must still be linked, though the second one's value is not used: the disk is
  // imprinted on the body passed in.
  if (!plane || !plane->Header.IsType(EntKind::kSurface) || !LinkedFirst(made, LINK_ISECT_PLNSURF, 2)) return false;
  return ImprintPlaneDisk(plane, body, target).ok();
}

}  // namespace

short ProjectCurveOnFace(EntData* curve, EntData* target, int faceId, EntData** out) {
  kern::Body* body = GetAcisEntity(target);
  if (!body) return 0;
  // The -1 is turned into a real id here, since the pull below addresses its face by id.
  if (faceId == -1) {
    const std::vector<kern::Ref> faces = kern::Faces(*body);
    if (faces.empty()) return 0;
    faceId = GetTopologyId(faces.front());
  }
  if (FindFaceById(body, faceId, false).IsNull()) return 0;
  return PulledSpline(curve, body, faceId, out);
}

kern::Outcome ImprintPlaneDisk(EntData* plane, kern::BodyPtr& body, EntData* target) {
  // The radius starts at the least value, which also serves when the target has no usable box. A
  // 300 x 400 x 1200 box has a diagonal of 1300 and gives 1300; a 100 x 100 x 100 box has about
  // 173 and stays at 1000.
  double radius = kLeastDiskRadius;
  kern::Box box;
  if (kern::Body* whole = GetAcisEntity(target); whole && kern::BodyBox(*whole, false, box).ok() && !box.empty) {
    const double dx = box.high.x - box.low.x, dy = box.high.y - box.low.y, dz = box.high.z - box.low.z;
    radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  kern::BodyPtr disk = MakePlanarDiskBody(plane, radius);
  if (!disk) return {};
  return ImprintTool(*disk, body);
}

kern::Outcome ImprintCurveOnBody(EntData* curve, kern::BodyPtr& body, EntData* target) {
  if (!target) return {};
  double widest = 0;
  Pt3D gap;
  // Samples run from t = 0 to t = 1 inclusive in steps of 1/19. The widest gap decides whether the
  // curve lies on the target, and its vector, from curve to foot, becomes the projection direction
  // further down.
  for (int k = 0; k < kOnTargetSamples; ++k) {
    Pt3D point, tangent, foot;
    double u = 0, v = 0;
    int faceId = -1;
    if (!CurveClass::Evaluate(curve, double(k) / (kOnTargetSamples - 1), 1, &point, &tangent)) continue;
    if (!ClosestPointOnEntityFaces(target, point, &foot, &u, &v, &faceId)) continue;
    const double d = Pt3DDistance(point, foot);
    if (d > widest) {
      widest = d;
      gap = Pt3D{foot.x - point.x, foot.y - point.y, foot.z - point.z};
    }
  }
  kern::BodyPtr wire = MakeEntityWireBody(curve);
  if (!wire) return kern::Fail(kern::err::BadArgument);
  if (widest < kOnTarget) return ImprintWire(*wire, body);
  kern::Outcome last;
  EntData* onFace = nullptr;
  if (ProjectCurveOnFace(curve, target, -1, &onFace)) {
    // The pulled curve belongs to the caller of ProjectCurveOnFace, so it is held here and freed
    // after its wire has been imprinted.
    std::unique_ptr<EntData> pulled(onFace);
    if (kern::BodyPtr pulledWire = MakeEntityWireBody(pulled.get())) {
      last = ImprintWire(*pulledWire, body);
      if (last.ok()) return last;
    }
  }
  const double length = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
  if (!(length > 0)) return last;
  const kern::Pt unit{gap.x / length, gap.y / length, gap.z / length};
  // The wire is shifted against the projection direction before projecting. With a gap of (0,0,-5)
  // the unit is (0,0,-1), so the wire moves by (0,0,10) and is then projected downwards.
  kern::Xform back;
  back.t = {-kProjectionBackOff * unit.x, -kProjectionBackOff * unit.y, -kProjectionBackOff * unit.z};
  if (kern::Outcome moved = kern::Transform(*wire, back); !moved.ok()) return moved;
  kern::BodyPtr imprinted;
  return Keep(kern::ImprintCurves(*body, {wire.get()}, unit, imprinted), imprinted, body);
}

kern::Outcome ImprintEntityOnBody(EntData* entry, kern::BodyPtr& body, EntData* target) {
  if (!entry || !body) return {};
  if (CurveClass::IsCurve(entry)) {
    // The ways that repeat the curve's construction come first, and the general one is the last
    // resort. A default outcome counts as success, so it is returned both when a way has worked
    // and on an interrupt; the caller has to read the interrupt flag itself.
    if (ImprintProjectionCurve(entry, body)) return {};
    if (Interrupted()) return {};
    if (ImprintSurfaceIntersection(entry, body, target)) return {};
    if (Interrupted()) return {};
    if (ImprintPlaneIntersection(entry, body, target)) return {};
    if (Interrupted()) return {};
    return ImprintCurveOnBody(entry, body, target);
  }
  if (entry->Header.IsType(EntKind::kSurface)) return ImprintPlaneDisk(entry, body, target);
  if (entry->Header.IsType(EntKind::kSolid) || entry->Header.IsType(EntKind::kKernelSurface)) {
    kern::BodyPtr tool;
    if (!CopyAcisBody(entry, tool)) return {};
    return ImprintTool(*tool, body);
  }
  return {};
}

short ImprintCurvesToFaceSheets(EntData* target, zolList* entries, std::vector<kern::BodyPtr>& sheets) {
  kern::BodyPtr body;
  if (!entries || entries->Count() == 0 || !CopyAcisBody(target, body)) return 0;
  for (int i = 0; i < entries->Count(); ++i) {
    const kern::Outcome done = ImprintEntityOnBody(static_cast<EntData*>(entries->Get(i)), body, target);
    // The interrupt is tested before the outcome, because an interrupted entry can come back as a
    // success.
    if (Interrupted()) return 0;
    if (!done.ok()) {
      AcisReportOutcome(done, target, nullptr);
      return 0;
    }
  }
  // Sheets are gathered here and moved to the caller's list after the last face is done, so a
  // failure or interrupt halfway adds nothing to it.
  std::vector<kern::BodyPtr> made;
  for (const kern::Ref& face : kern::Faces(*body)) {
    kern::BodyPtr sheet;
    if (const kern::Outcome piece = kern::PieceBody(face, sheet); !piece.ok()) {
      AcisReportOutcome(piece, target, nullptr);
      return 0;
    }
    for (const kern::Ref& side : kern::Faces(*sheet)) kern::SetSides(side, 2);
    AssignEntityIds(sheet.get(), 1);
    made.push_back(std::move(sheet));
    if (Interrupted()) return 0;
  }
  for (kern::BodyPtr& sheet : made) sheets.push_back(std::move(sheet));
  return 1;
}
