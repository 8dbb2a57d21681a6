/*
 * Turns a surface's linked parents into kernel wires, sweeps, extrudes or revolves them, and binds
 * the resulting sheet to the surface. The functions handed out by InstallSweptSurfaceBuilders
 * fetch the parents by link kind and pass them to the matching public function, which reads its
 * sizes, angles and choices from the surface's RealParams, Options, XAxis and defining points.
 * RealParams[0] therefore changes meaning with the construction: radius, length, twist or angle of
 * revolution. Intermediate bodies stay in local owners until the final bind, so an early return
 * leaves the surface's body alone.
 */
#include "cad_entities/curves/SweptSurfaceBuilders.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/ProfileBodies.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Offsets.h"
#include "kernel/Pieces.h"
#include "kernel/Pipes.h"
#include "kernel/SheetUnion.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/WireRevolve.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kSweptSurfaceBuildersDegree = std::numbers::pi / 180.0;
constexpr std::uint32_t kAxisCrossesProfile = 39;
constexpr std::uint32_t kAxisCrossesProfileTitle = 40;
// The axis is tried a little beyond its defining points.
constexpr double kAxisOverhang = 2.0;
// The room of the meetings array, also passed to IntersectCurves as its limit.
constexpr int kAxisMeetingRoom = 10;
// Meetings with a curve parameter within this distance of 0 or 1 count as touching the profile's
// end, not as crossing it.
constexpr double kEndParameter = 1e-6;

kern::Pt ToPt(const Pt3D& p) { return {p.x, p.y, p.z}; }
Pt3D SweptSurfaceBuildersToPt3D(const kern::Pt& p) { return {p.x, p.y, p.z}; }

// Keeps the direction of v and gives it the length: (3, 0, 4) with length 10 has norm 5 and
// becomes (6, 0, 8). A negative length turns the vector round. The negated test also catches a NaN
// norm, so a vector without a usable direction becomes exactly zero, which MakeTubeProfileCircle
// relies on.
Pt3D Scaled(const Pt3D& v, double length) {
  const double norm = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(norm > 0)) return {0, 0, 0};
  return {v.x * length / norm, v.y * length / norm, v.z * length / norm};
}

// Copies the text, because the LocalString ends with this function; a null text becomes an empty
// string.
std::string SweptSurfaceBuildersText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// The sheet made two-sided and bound in place of the surface's body.
short BindSheet(ASurfClass* surface, kern::BodyPtr sheet) { return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0; }

// Returns 0 in every case, so that callers can report and leave in one statement.
short ReportFailure(const kern::Outcome& outcome, ASurfClass* surface) {
  AcisReportOutcome(outcome, surface, nullptr);
  return 0;
}

// The surface's inputs of the link kind that are not deleted, in link
// order; a surface with no link of that kind takes its LINK_PROFILE
// parents, as the construction surfaces built from plain input lists do.
std::vector<EntData*> SweptSurfaceBuildersInputs(ASurfClass* surface, std::uint8_t kind) {
  std::vector<EntData*> inputs;
  // The second kind is tried only when the first has no link at all. Linked is set for deleted
  // parents too, so a surface whose parents of the kind are all deleted gets an empty list rather
  // than its LINK_PROFILE parents.
  for (const std::uint8_t tried : {kind, LINK_PROFILE}) {
    bool linked = false;
    EntData* parent = nullptr;
    // Link numbers start at 1, while the list built here is indexed from 0.
    for (int n = 1; LINK_GetPLink(surface->Links, tried, n, &parent); ++n) {
      linked = true;
      if (parent && !parent->Header.IsDeleted(1)) inputs.push_back(parent);
    }
    if (linked) break;
  }
  return inputs;
}

// Here n counts from 0 over the parents that are not deleted. Past the end the result is null,
// which the builders treat as a missing input.
EntData* SweptSurfaceBuildersParent(ASurfClass* surface, std::uint8_t kind, std::size_t n) {
  const std::vector<EntData*> inputs = SweptSurfaceBuildersInputs(surface, kind);
  return n < inputs.size() ? inputs[n] : nullptr;
}

// The chain sweep: the profile's edges along the path, sides only.
kern::Outcome SweepSides(const kern::Body& profile, const kern::Body& path, kern::BodyPtr& out) {
  kern::SweepOptions options;
  options.solid = false;
  return kern::SweepAlongPath(profile, path, options, out);
}

// How far along the axis (from its root, in units of its direction) the
// corners of the profile's box lie: the stretch the axis must span to meet
// every crossing, however short its defining points are.
std::pair<double, double> AxisReach(EntData* profile, const Pt3D& root, const Pt3D& unit) {
  kern::Box box;
  const kern::BodyPtr wire = MakeEntityWireBody(profile);
  // Without a wire or a box the reach is zero, and the caller falls back on the stretch between
  // the defining points.
  if (!wire || !kern::BodyBox(*wire, false, box).ok() || box.empty) return {0.0, 0.0};
  double low = 0, high = 0;
  bool first = true;
  for (const double x : {box.low.x, box.high.x})
    for (const double y : {box.low.y, box.high.y})
      for (const double z : {box.low.z, box.high.z}) {
        // The signed distance of the corner along the axis, as unit has length 1. With the root at
        // the origin, unit (0, 0, 1) and a box from z = 4 to z = 9, the result is {4, 9}.
        const double t = Pt3DDot(unit, {x - root.x, y - root.y, z - root.z});
        // The first corner sets both limits; starting from the initial 0 would wrongly give {0, 9}
        // for that box.
        low = first ? t : std::min(low, t);
        high = first ? t : std::max(high, t);
        first = false;
      }
  return {low, high};
}

// The limit points of the sweep moved onto the path, as it now lies, at
// their stored parameters; a point the path cannot give stays.
void FollowPathLimits(EntData* path, ASurfClass* surface) {
  for (int i = 0; i < 2; ++i) {
    Pt3D point, tangent;
    if (CurveClass::Evaluate(path, surface->RealParams[4 + i], 2, &point, &tangent)) surface->SetPts(i, point);
  }
}

// Defining point 0 of the first origin marker linked to the surface.
bool OriginMarkerPoint(ASurfClass* surface, Pt3D* origin) {
  EntData* marker = nullptr;
  // Only marker number 1 is looked at. When it has no point, origin is left unset and the caller
  // must not use it.
  if (!LINK_GetPLink(surface->Links, LINK_ORIGIN_MARKER, 1, &marker) || marker->NumDefPts < 1) return false;
  marker->GetPts(origin, 0);
  return true;
}

}  // namespace

// The circle is made directly as a kernel wire at the path's start, square to the tangent, so no
// placing step is needed as in SweepProfileAlongPath. Only a failed sweep is reported; a missing
// wire, start or circle returns 0 quietly.
short TubeAlongCurve(EntData* path, ASurfClass* surface) {
  if (!path || !surface) return 0;
  const kern::BodyPtr pathWire = MakeEntityWireBody(path);
  if (!pathWire) return 0;
  kern::Pt start, tangent;
  if (!kern::PathStart(*pathWire, start, tangent).ok()) return 0;
  kern::BodyPtr circle;
  if (!kern::MakeCircleWire(start, tangent, surface->RealParams[0], circle).ok()) return 0;
  kern::BodyPtr tube;
  if (kern::Outcome swept = SweepSides(*circle, *pathWire, tube); !swept.ok()) return ReportFailure(swept, surface);
  return BindSheet(surface, std::move(tube));
}

short ExtrudeEdgesSeparately(const std::vector<kern::BodyPtr>& edges, Pt3D vector, ASurfClass* surface) {
  std::vector<kern::BodyPtr> sheets;
  for (const kern::BodyPtr& edge : edges) {
    kern::BodyPtr sheet;
    if (kern::SweepWireSheet(*edge, ToPt(vector), sheet).ok()) sheets.push_back(std::move(sheet));
  }
  if (sheets.empty()) return 0;
  // The pieces only borrow the bodies, so sheets has to stay alive and unchanged until UniteSheets
  // has returned.
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& sheet : sheets) pieces.push_back(sheet.get());
  kern::BodyPtr united;
  if (kern::Outcome made = kern::UniteSheets(pieces, united); !made.ok()) return ReportFailure(made, surface);
  return BindSheet(surface, std::move(united));
}

// Breaks the curves into single edges and tries to join these into one wire, which gives one
// connected sheet. If they do not join, ExtrudeEdgesSeparately sweeps the same edges with the same
// vector.
short ExtrudeCurves(const std::vector<EntData*>& curves, ASurfClass* surface) {
  if (!surface || curves.empty()) return 0;
  // A negative RealParams[0] extrudes against XAxis, and an XAxis of zero length gives a zero
  // vector.
  const Pt3D vector = Scaled(surface->XAxis, surface->RealParams[0]);
  std::vector<kern::BodyPtr> edges;
  for (EntData* curve : curves) {
    kern::BodyPtr body;
    // A curve that is null or gives no body is skipped, and the others are still extruded.
    if (!curve || MakeAcisCurveBody(curve, body) != 1 || !body) continue;
    for (const kern::Ref& edge : kern::Edges(*body)) {
      kern::BodyPtr piece;
      // Each edge gets a body of its own, since a curve's body may hold several edges and both
      // JoinWires and the separate sweep take one body per piece.
      if (kern::PieceBody(edge, piece).ok()) edges.push_back(std::move(piece));
    }
  }
  kern::BodyPtr wire;
  if (edges.empty()) {
    // The wire is assigned inside the condition. The fallback serves a lone entry only: two or
    // more curves without a single edge between them are refused.
    if (curves.size() != 1 || !(wire = MakeEntityWireBody(curves.front()))) return 0;
  } else {
    std::vector<const kern::Body*> pieces;
    for (const kern::BodyPtr& edge : edges) pieces.push_back(edge.get());
    if (!kern::JoinWires(pieces, wire).ok()) return ExtrudeEdgesSeparately(edges, vector, surface);
  }
  kern::BodyPtr sheet;
  if (kern::Outcome swept = kern::SweepWireSheet(*wire, ToPt(vector), sheet); !swept.ok())
    return ReportFailure(swept, surface);
  return BindSheet(surface, std::move(sheet));
}

// Builds the circle from its centre on the path and one rim point, which lies the radius away
// along an axis square to the tangent. The caller owns the result. A radius that is not above 0
// and a tangent without direction also give null.
EntData* MakeTubeProfileCircle(EntData* path, double parameter, double radius) {
  if (!path || !(radius > 0)) return nullptr;
  Pt3D point, tangent;
  if (!CurveClass::Evaluate(path, parameter, 2, &point, &tangent)) return nullptr;
  tangent = Scaled(tangent, 1.0);
  Pt3D axis1, axis2;
  // The exact comparison is enough, because Scaled returns exact zeros for a tangent it cannot
  // normalise.
  if (tangent.x == 0 && tangent.y == 0 && tangent.z == 0) return nullptr;
  if (!Pt3DAxesFromDirection(tangent, &axis1, &axis2)) return nullptr;
  const Pt3D radiusVector = Scaled(axis1, radius);
  const Pt3D points[2] = {point, {point.x + radiusVector.x, point.y + radiusVector.y, point.z + radiusVector.z}};
  return CreateCircleEntity(points, &tangent, &radiusVector, 360.0, 2);
}

short TubeAlongLinkedPath(ASurfClass* surface) {
  if (!surface) return 0;
  EntData* path = SweptSurfaceBuildersParent(surface, LINK_TUBE_SURF, 0);
  if (!path) return 0;
  // A working entity that is deleted on return; the sweep goes through the wire made from it.
  const std::unique_ptr<EntData> circle(MakeTubeProfileCircle(path, 0.0, surface->RealParams[0]));
  if (!circle) return 0;
  return SweepProfileAlongPath(circle.get(), path, surface, 0);
}

// The list holds one copy or none, so callers must test it for empty before taking the front.
std::vector<kern::BodyPtr> PlaceProfileAtPathStart(std::int16_t mode, EntData* profile, Pt3D start, Pt3D tangent,
                                                   const kern::Body&, std::int16_t, const Pt3D* origin) {
  std::vector<kern::BodyPtr> copies;
  kern::BodyPtr wire = MakeEntityWireBody(profile);
  if (!wire) return copies;
  if (mode != 1 && mode != 2) {
    Pt3D normal;
    const bool planar = ProfilePlaneNormal(profile, &normal);
    if (!PlaceProfileOnPath(*wire, normal, planar, start, tangent, origin ? *origin : BodyBoxCentre(*wire)))
      return copies;
  }
  copies.push_back(std::move(wire));
  return copies;
}

// Translates the surface's fields into kernel options, sweeps and binds. It reports nothing
// itself: the caller gets the outcome and decides, and a failed bind comes back as NotDone.
kern::Outcome SweepWithSurfaceOptions(const kern::Body& profile, const kern::Body& path, ASurfClass* surface,
                                      EntData* sweepTo, bool solid) {
  kern::SweepOptions options;
  // The surface holds degrees and the kernel takes radians: 90 becomes about 1.5708.
  options.twistRadians = surface->RealParams[0] * kSweptSurfaceBuildersDegree;
  options.draftRadians = surface->RealParams[1] * kSweptSurfaceBuildersDegree;
  options.rigid = surface->Options[0] == 2;
  options.solid = solid;
  // Declared outside the branch because options.toBody only borrows the copy, which must live
  // until SweepAlongPath returns.
  kern::BodyPtr target;
  if (surface->Options[1] == 2) {
    if (!sweepTo || !CopyAcisBody(sweepTo, target) || !target)
      return kern::Fail(kern::err::BadArgument, "There is no body to sweep up to.");
    options.toBody = target.get();
  }
  if (surface->Options[1] == 3) {
    if (surface->NumDefPts < 2) return kern::Fail(kern::err::BadArgument, "The stretch of the path is not given.");
    options.portion = true;
    Pt3D from, to;
    surface->GetPts(&from, 0);
    surface->GetPts(&to, 1);
    options.from = ToPt(from);
    options.to = ToPt(to);
  }
  kern::BodyPtr swept;
  if (kern::Outcome made = kern::SweepAlongPath(profile, path, options, swept); !made.ok()) return made;
  if (!solid) return BindSheet(surface, std::move(swept)) ? kern::Outcome{} : kern::Fail(kern::err::NotDone);
  // The release hands the body over to ReplaceAcisEntity, so swept no longer deletes it.
  return ReplaceAcisEntity(surface, swept.release(), 0) ? kern::Outcome{} : kern::Fail(kern::err::NotDone);
}

// A result of 0 may mean that nothing was tried, as for an unforced path of one edge. Failures are
// not reported here, so the caller has to follow up.
short SweepWithDefaultOptions(const kern::Body& profile, kern::Body& path, ASurfClass* surface, bool force) {
  if (!force && kern::Edges(path).size() <= 1) return 0;
  kern::BodyPtr sheet;
  if (!SweepSides(profile, path, sheet).ok()) return 0;
  return BindSheet(surface, std::move(sheet));
}

short SweepProfileAlongPath(EntData* profile, EntData* path, ASurfClass* surface, std::int16_t passThrough,
                            const Pt3D* origin) {
  if (!profile || !path || !surface) return 0;
  const kern::BodyPtr pathWire = MakeEntityWireBody(path);
  if (!pathWire) return 0;
  kern::Pt start, tangent;
  if (!kern::PathStart(*pathWire, start, tangent).ok()) return 0;
  std::vector<kern::BodyPtr> copies = PlaceProfileAtPathStart(surface->Options[0], profile, SweptSurfaceBuildersToPt3D(start),
                                                              SweptSurfaceBuildersToPt3D(tangent), *pathWire, passThrough, origin);
  if (copies.empty()) return 0;
  // Refers into copies, which must not be changed or destroyed before the sweep is done.
  const kern::Body& profileWire = *copies.front();
  if (surface->Options[0] != 0 || surface->Options[1] != 0) {
    // The third parent is looked up only for a sweep up to a body. If it is missing,
    // SweepWithSurfaceOptions fails and that failure is reported.
    EntData* sweepTo = surface->Options[1] == 2 ? SweptSurfaceBuildersParent(surface, LINK_SWEEP_SURF, 2) : nullptr;
    const kern::Outcome swept = SweepWithSurfaceOptions(profileWire, *pathWire, surface, sweepTo, false);
    return swept.ok() ? 1 : ReportFailure(swept, surface);
  }
  // A path of several edges is swept here. A path of one edge, or a sweep that failed, goes on to
  // the sweep below, which reports its outcome.
  if (SweepWithDefaultOptions(profileWire, *pathWire, surface, false)) return 1;
  // The chain sweep; the option-free sweep a failed one would fall back to
  // is the same sweep here, so its outcome is the one reported.
  kern::BodyPtr sheet;
  if (kern::Outcome swept = SweepSides(profileWire, *pathWire, sheet); !swept.ok())
    return ReportFailure(swept, surface);
  return BindSheet(surface, std::move(sheet));
}

// Intersects the profile with a line along the axis and looks at where on the profile each meeting
// lies. The line is made long enough to pass the whole profile, since the defining points may be
// close together.
short AxisClearOfProfile(EntData* profile, Pt3D axis0, Pt3D axis1) {
  if (!profile) return 0;
  if (profile->Header.Kind == EntKind::kGroup) return 1;
  const Pt3D unit = Scaled({axis1.x - axis0.x, axis1.y - axis0.y, axis1.z - axis0.z}, 1.0);
  const double length = Pt3DDot(unit, {axis1.x - axis0.x, axis1.y - axis0.y, axis1.z - axis0.z});
  const auto [low, high] = AxisReach(profile, axis0, unit);
  // Covers both the profile's box and the defining points. With points 1 apart and a reach of {-3,
  // 5}, the line runs from -5 to 7.
  const double from = std::min(low, 0.0) - kAxisOverhang, to = std::max(high, length) + kAxisOverhang;
  const Pt3D ends[2] = {{axis0.x + from * unit.x, axis0.y + from * unit.y, axis0.z + from * unit.z},
                        {axis0.x + to * unit.x, axis0.y + to * unit.y, axis0.z + to * unit.z}};
  Pt3D meetings[kAxisMeetingRoom];
  int count = 0;
  {
    // A temporary line entity, regenerated after its points are set and gone at the end of the
    // block.
    const std::unique_ptr<LineClass> axis(LineClass::ConstructEmpty());
    axis->AssignPoints(ends, 2);
    axis->Regenerate();
    count = IntersectCurves(profile, axis.get(), 0, meetings, kAxisMeetingRoom);
  }
  auto* curve = dynamic_cast<CurveClass*>(profile);
  // A profile that is not a CurveClass passes even with meetings, as it has no single parameter to
  // judge them by.
  if (count <= 0 || !curve) return 1;
  for (int i = 0; i < count; ++i) {
    Pt3D foot, direction;
    double parameter = 0;
    curve->ClosestPoint(0, meetings[i], &foot, &direction, &parameter);
    // A meeting at parameter 0.5 is refused, while one at 0 or 1 passes, so a profile may start or
    // end on the axis. The first refused meeting ends the check, so the message appears once.
    if (parameter > kEndParameter && parameter < 1.0 - kEndParameter) {
      ShowMessageBox(kMessageBoxInformation, SweptSurfaceBuildersText(kAxisCrossesProfile).c_str(),
                     SweptSurfaceBuildersText(kAxisCrossesProfileTitle).c_str());
      return 0;
    }
  }
  return 1;
}

short RevolveProfile(EntData* profile, ASurfClass* surface) {
  if (!profile || !surface || surface->NumDefPts < 2) return 0;
  Pt3D axis0, axis1;
  surface->GetPts(&axis0, 0);
  surface->GetPts(&axis1, 1);
  // Points from defining point 0 to point 1, so swapping the two reverses the sense of the turn.
  const Pt3D direction = Scaled({axis1.x - axis0.x, axis1.y - axis0.y, axis1.z - axis0.z}, 1.0);
  const kern::BodyPtr wire = MakeEntityWireBody(profile);
  if (!wire) return 0;
  // The message has already been shown, so nothing more is reported.
  if (!AxisClearOfProfile(profile, axis0, axis1)) return 0;
  kern::BodyPtr sheet;
  if (kern::Outcome turned =
          kern::RevolveWireSheet(*wire, ToPt(axis0), ToPt(direction), surface->RealParams[0] * kSweptSurfaceBuildersDegree, sheet);
      !turned.ok())
    return ReportFailure(turned, surface);
  return BindSheet(surface, std::move(sheet));
}

namespace {

bool BuildRevolution(ASurfClass* surface) { return RevolveProfile(SweptSurfaceBuildersParent(surface, LINK_SOR_SURF, 0), surface) == 1; }
bool BuildTube(ASurfClass* surface) { return TubeAlongCurve(SweptSurfaceBuildersParent(surface, LINK_TUBE_SURF, 0), surface) == 1; }
bool BuildLinkedTube(ASurfClass* surface) { return TubeAlongLinkedPath(surface) == 1; }
bool BuildChainSweep(ASurfClass* surface) {
  EntData* profile = SweptSurfaceBuildersParent(surface, LINK_SWEEP_SURF, 0);
  EntData* path = SweptSurfaceBuildersParent(surface, LINK_SWEEP_SURF, 1);
  if (!profile || !path) return false;
  // Must come before the sweep, because SweepWithSurfaceOptions reads these two points as the
  // stretch of the path when Options[1] is 3.
  if (surface->NumDefPts == 2) FollowPathLimits(path, surface);
  Pt3D origin;
  const bool marked = OriginMarkerPoint(surface, &origin);
  // The pointer is to a local, valid for the length of this call; null makes the placing use the
  // box centre.
  return SweepProfileAlongPath(profile, path, surface, 0, marked ? &origin : nullptr) == 1;
}
// All parents of the kind count as curves here, without the roles of profile and path.
bool BuildRigidSweep(ASurfClass* surface) { return ExtrudeCurves(SweptSurfaceBuildersInputs(surface, LINK_SWEEP_SURF), surface) == 1; }

}  // namespace

void InstallSweptSurfaceBuilders(void (*install)(std::uint8_t type, SweptSurfaceBuilder builder)) {
  install(ASURF_REVOLUTION, BuildRevolution);
  install(ASURF_TUBE, BuildTube);
  install(ASURF_CHAIN_SWEEP, BuildChainSweep);
  install(ASURF_SWEPT1, BuildRigidSweep);
  install(ASURF_TUBE_SWEEP, BuildLinkedTube);
}
