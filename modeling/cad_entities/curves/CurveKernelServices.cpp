/*
 * Implements the curve services that go through kernel edges: closest point, length, point at a
 * length, meetings, plane cuts, splitting, offsetting, and making bodies or curves from control
 * data. Queries that need one unambiguous edge use a small holder that refuses curves with
 * several; splitting takes the first edge, and plane cuts walk all edges of a wire. Parameters
 * handed to callers are mostly fractions of the edge, turned into the kernel's working range where
 * a raw value is wanted. Several functions use count or param both as input and output, so callers
 * must set them before each call. New entities go to the caller's list or are returned, while
 * temporary bodies are released on return.
 */
#include "cad_entities/curves/CurveKernelServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/KernelWorkFlags.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntListPlane.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/KernelChainOffset.h"
#include "cad_entities/curves/NurbData.h"
#include "cad_entities/curves/OffsetLineChain.h"
#include "kernel/Body.h"
#include "kernel/CurveEval.h"
#include "kernel/CurveRelations.h"
#include "kernel/EdgeMakers.h"
#include "kernel/EdgePieces.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "math/CurveGeometry.h"

namespace {

constexpr int kDefaultRoom = 50;
constexpr int kDefaultCrossingRoom = 10;
// Passed in as the parameter, asks for the raw kernel parameter of the foot.
constexpr double kRawParameterMarker = -10.0;
// A full ellipse: its range starts at 0 and runs a whole turn.
constexpr double kNearZeroStart = 0.0001;
constexpr double kCurveKernelServicesFullTurn = 6.28;
constexpr int kCircleOrEllipse = 2;
// A split point whose foot lies this close to an end (as a fraction) cuts
// nothing off.
constexpr double kSplitEnd = 1e-9;
constexpr double kFarAway = 1e16;
// Two curves closer than this meet.
constexpr double kMeeting = 1e-6;
constexpr int kMostTangentPoints = 10;
constexpr short kOffsetDisplayLevel = 2;
// Bounds a control description may not pass.
constexpr int kMostControlPoints = 1 << 20;

kern::Pt CurveKernelServicesToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }
Pt3D CurveKernelServicesToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// The one edge a curve answers from, alive as long as this holder.
class SingleEdge {
 public:
  // With no edge or more than one, edge_ keeps its default and Has() answers false. The forms
  // object is a member because the reference points at edges that it keeps alive.
  explicit SingleEdge(EntData* curve) : forms_(curve) {
    if (forms_.Edges().size() == 1) edge_ = forms_.Edges().front();
  }
  bool Has() const { return edge_.kind == kern::RefKind::Edge; }
  const kern::Ref& Edge() const { return edge_; }

 private:
  CurveEdgeForms forms_;
  kern::Ref edge_;
};

// The foot of the point on the curve carrying the edge, the first derivative
// there with respect to the working parameter, the foot's fraction t and the
// working range (s, e).
bool FootOnEdge(const kern::Ref& edge, const Pt3D& point, Pt3D* foot, Pt3D* derivative, double* t, double* s,
                double* e, bool* ellipse) {
  // The kernel writes t, s and e directly, so they may hold partial results after a failure; foot,
  // derivative and ellipse are set only on success.
  kern::Pt f, unit, p, d, dd;
  if (!kern::EdgeClosestPoint(edge, CurveKernelServicesToKern(point), f, unit, *t).ok() || !kern::EdgeWorkingRange(edge, *s, *e).ok() ||
      !kern::EdgeWorkingDerivatives(edge, *t, p, d, dd).ok() || !std::isfinite(*t))
    return false;
  *foot = CurveKernelServicesToPt3D(f);
  *derivative = CurveKernelServicesToPt3D(d);
  *ellipse = kern::EdgeCurveKind(edge) == kCircleOrEllipse;
  return true;
}

}  // namespace

short CurveEntityClosestPoint(EntData* curve, Pt3D point, Pt3D* foot, Pt3D* derivative, double* param) {
  const SingleEdge edge(curve);
  if (!edge.Has()) return 0;
  // param is read before it is written: its incoming value may be the marker that asks for the raw
  // parameter, so a caller must not pass it uninitialised.
  const double passedIn = param ? *param : 0;
  Pt3D f, d;
  double t = 0, s = 0, e = 0;
  bool ellipse = false;
  if (!FootOnEdge(edge.Edge(), point, &f, &d, &t, &s, &e, &ellipse)) {
    // What a failed search leaves behind is no answer.
    if (foot) *foot = Pt3D{};
    if (derivative) *derivative = Pt3D{};
    if (param) *param = 0;
    return 0;
  }
  // Turns the fraction into the working range: with s = 2, e = 6 and t = 0.25, u is 3.
  double u = s + t * (e - s);
  const bool hasDisplayPoints = curve->DispPts && curve->NumDispPts > 1;
  double answer = passedIn;
  if (passedIn == kRawParameterMarker) {
    answer = u;
  } else if (s <= u && (u <= e || !hasDisplayPoints)) {
    // The ends are returned as exact 0 and 1, so that rounding on the way through u cannot leave a
    // value such as 0.9999999 that a caller's end test would miss.
    answer = t == 0 ? 0 : t == 1 ? 1 : (u - s) / (e - s);
  } else if (ellipse && std::fabs(s) < kNearZeroStart && std::fabs(e) > kCurveKernelServicesFullTurn) {
    // A foot before the start of a full turn is moved on by one turn: with s = 0, e = 6.2832 and t
    // = -0.1, u goes from -0.628 to 5.655 and the answer is 0.9. Foot and derivative need no
    // change, since it is the same place on the ellipse.
    u += e;
    answer = (u - s) / (e - s);
  } else if (hasDisplayPoints) {
    // Here the foot lies on the carrying curve but outside the edge's range, so foot, derivative
    // and parameter are all replaced by those of the display polyline. Without display points, a
    // foot before the start leaves the passed-in parameter as the answer.
    PolylineClosestPoint(curve->DispPts, curve->NumDispPts, point, &f, &d, &answer);
  }
  if (foot) *foot = f;
  if (derivative) *derivative = d;
  if (param) *param = answer;
  return 1;
}

// The tolerance is not used. length is set to 0 before anything can fail, so after a 0 return it
// holds 0 and not an old value; a result that is not finite also counts as failure.
short CurveEntityLength(EntData* curve, double /*tolerance*/, double* length, double t0, double t1) {
  if (!curve || !length) return 0;
  *length = 0;
  const SingleEdge edge(curve);
  if (!edge.Has()) return 0;
  double measured = 0;
  if (!kern::EdgeLengthBetween(edge.Edge(), t0, t1, measured).ok() || !std::isfinite(measured)) return 0;
  *length = measured;
  return 1;
}

short CurvePointAtDistance(EntData* curve, double /*tolerance*/, double distance, double* param, Pt3D* point,
                           Pt3D* derivative) {
  const SingleEdge edge(curve);
  if (!edge.Has()) return 0;
  // t starts at 1 and stays there when the distance reaches or passes the whole length, so the
  // kernel is not asked: on a curve of length 10, a distance of 12 gives the end point and
  // parameter 1. When any step fails, every output given is zeroed.
  double whole = 0, t = 1;
  kern::Pt p, d, dd;
  const bool found = kern::EdgeLength(edge.Edge(), whole).ok() &&
                     (distance >= whole || kern::EdgeFractionAtLength(edge.Edge(), distance, t).ok()) &&
                     std::isfinite(t) && kern::EdgeWorkingDerivatives(edge.Edge(), t, p, d, dd).ok();
  if (param) *param = found ? t : 0;
  if (point) *point = found ? CurveKernelServicesToPt3D(p) : Pt3D{};
  if (derivative) *derivative = found ? CurveKernelServicesToPt3D(d) : Pt3D{};
  return found ? 1 : 0;
}

short RefreshCurveBody(EntData* curve) {
  // A kept kernel curve is reported as done without being rebuilt, so the body it has stays.
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve);
      kernelCurve && kernelCurve->Header.SubType == ACurveSubType::kKept)
    return 1;
  const QuietKernelWork quiet;
  bool done = false;
  // The two classes with a refresh of their own are tried before the general CurveClass branch,
  // which swaps the body itself.
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve)) {
    done = kernelCurve->RefreshCurveBody();
  } else if (auto* spline = dynamic_cast<BSplClass*>(curve)) {
    done = spline->RefreshCurveBody();
  } else if (auto* own = dynamic_cast<CurveClass*>(curve)) {
    // Kinds that make their edge from their shape: the old edge goes only
    // once the new one is made.
    kern::Body* old = own->kernelEntity;
    // The slot is emptied first, so that after MakeKernelEdge a filled slot can only mean a new
    // edge. On failure whatever was half made is deleted and the old edge put back, leaving the
    // curve as it was.
    own->kernelEntity = nullptr;
    done = own->MakeKernelEdge() && own->kernelEntity;
    if (done) {
      DeleteAcisEntity(old);
    } else {
      DeleteAcisEntity(own->kernelEntity);
      own->kernelEntity = old;
    }
  }
  return done ? 1 : 0;
}

// count goes in as the room in points and comes out as the number of meetings. 0 stands for 50,
// and a negative number for its absolute value, so -5 gives room for 5. The lowest int is raised
// by one before its sign is turned, because its negation would overflow. A failure shows only as a
// count of 0.
void IntersectCurveEntities(EntData* a, EntData* b, int /*reserved*/, Pt3D* points, int* count) {
  if (!count) return;
  const int room =
      *count == 0 ? kDefaultRoom : *count < 0 ? -std::max(*count, -std::numeric_limits<int>::max()) : *count;
  *count = 0;
  const SingleEdge first(a), second(b);
  std::vector<kern::Pt> found;
  const QuietKernelWork quiet;
  if (!points || !first.Has() || !second.Has() ||
      !kern::IntersectCurves(first.Edge(), second.Edge(), kMeeting, found).ok())
    return;
  for (const kern::Pt& p : found) {
    if (*count >= room) break;
    // Meetings with a coordinate this large are passed over and take up no room.
    if (std::fabs(p.x) >= kFarAway || std::fabs(p.y) >= kFarAway || std::fabs(p.z) >= kFarAway) continue;
    points[(*count)++] = CurveKernelServicesToPt3D(p);
  }
}

short PlaneCurveCrossings(EntData* curve, Pt3D planePoint, Pt3D planeNormal, Pt3D* points, short* count) {
  if (!count) return 0;
  // The short is widened to int before its sign is turned, so -32768 becomes 32768. Storing stops
  // at room - 1, here 32767, the largest number that count can hold.
  const int room = *count < 0 ? -static_cast<int>(*count) : *count == 0 ? kDefaultCrossingRoom : *count;
  *count = 0;
  const kern::BodyPtr wire = points ? MakeEntityWireBody(curve) : nullptr;
  if (!wire) return 0;
  for (const kern::Ref& edge : kern::Edges(*wire)) {
    std::vector<kern::Pt> found;
    const kern::Outcome sliced = kern::EdgePlaneHits(edge, CurveKernelServicesToKern(planePoint), CurveKernelServicesToKern(planeNormal), found);
    if (!sliced.ok()) {
      // One edge that cannot be cut voids the whole answer: crossings already stored from earlier
      // edges are dropped by setting count back to 0.
      AcisReportOutcome(sliced, curve, nullptr);
      *count = 0;
      return 0;
    }
    for (const kern::Pt& p : found) {
      const Pt3D at = CurveKernelServicesToPt3D(p);
      // Where two edges of the wire meet on the plane: one crossing.
      if (*count > 0 && Pt3DDistance(points[*count - 1], at) < kMeeting) continue;
      // A full array ends the search with success. One place stays unused, so the default room of
      // 10 yields at most 9 crossings.
      if (*count >= room - 1) return 1;
      points[(*count)++] = at;
    }
  }
  return 1;
}

// The search itself is the tangentPoints hook that InstallCurveKernelServices sets; with that hook
// empty the answer is 0. points must have room for 10 entries whatever count held before. Finding
// no tangent still returns 1, with count 0.
short TangentLineFromPoint(EntData* curve, Pt3D point, Pt3D planeNormal, Pt3D* points, short* count) {
  if (count) *count = 0;
  const auto tangents = CurveKernelHooksTable().tangentPoints;
  const SingleEdge edge(curve);
  if (!count || !points || !tangents || !edge.Has()) return 0;
  *count = static_cast<short>(tangents(curve, point, planeNormal, points, kMostTangentPoints));
  return 1;
}

short SplitCurveAtPoint(EntData* curve, const Pt3D* point, zolList* out) {
  // A curve of several edges is cut in its first.
  const CurveEdgeForms forms(curve);
  // Taking front() below needs at least one edge, so an empty set has to leave here.
  if (forms.Empty() || !point || !out) return 0;
  const kern::Ref& first = forms.Edges().front();
  kern::Pt foot, tangent;
  double t = 0;
  std::vector<kern::BodyPtr> pieces(1);
  kern::Outcome cut = kern::EdgeClosestPoint(first, CurveKernelServicesToKern(*point), foot, tangent, t);
  if (cut.ok() && !std::isfinite(t)) return 0;
  // A foot at t = 0.3 gives the pieces 0 to 0.3 and 0.3 to 1, in that order. The margin at both
  // ends keeps the kernel from being asked for a piece of next to no length.
  if (cut.ok() && t > kSplitEnd && t < 1 - kSplitEnd) {
    pieces.resize(2);
    cut = kern::EdgePieceByFractions(first, 0, t, pieces[0]);
    if (cut.ok()) cut = kern::EdgePieceByFractions(first, t, 1, pieces[1]);
  } else if (cut.ok()) {
    // At an end, or off the curve beyond one: the curve is one piece.
    cut = kern::EdgeCopy(first, pieces[0]);
  }
  if (!cut.ok()) {
    AcisReportOutcome(cut, curve, nullptr);
    return 0;
  }
  for (const kern::BodyPtr& piece : pieces) {
    EntData* made = nullptr;
    // A piece that cannot be turned into an entity is left out while the function still returns 1,
    // so callers have to check how many entries were added. The pieces take over the source
    // curve's display level.
    if (EdgeToCurveEntity(kern::Edges(*piece).front(), nullptr, EdgeCurveMode::kBSplineOrKernelCurve,
                          curve->Header.DisplayLevel, &made))
      out->Add(made);
  }
  return 1;
}

// Null entries in the list are skipped. The curves made are added to out, which is left untouched
// when nothing was made, and the source curves stay in their list.
short OffsetPlanarCurves(zolList* curves, double distance, short mode, zolList* out) {
  if (!curves || !out) return 0;
  std::vector<EntData*> chain;
  for (int i = 0; i < curves->Count(); ++i)
    if (auto* curve = static_cast<EntData*>(curves->Get(i))) chain.push_back(curve);
  // The plane's normal turned up, so that a distance moves the offset to
  // the same side however the curves' points span the plane; a straight
  // chain lies in the plane of the screen's normal.
  Pt3D normal{0, 0, 1};
  // A plane normal of (0, 0, -1) becomes (0, 0, 1); one with z = 0 is kept as it came.
  if (EntListPlaneNormal(curves, &normal) && normal.z < 0) normal = -1.0 * normal;
  // Every mode other than round closes the gaps by extending. The mode itself is still needed
  // further down, where it decides whether a failure is reported.
  const std::int16_t gap = mode == kChainGapRound ? kChainGapRound : kChainGapExtend;
  std::vector<EntData*> made;
  const kern::Outcome offset = OffsetCurveWires(chain, normal, distance, gap, kOffsetDisplayLevel, &made);
  if (!offset.ok() || made.empty()) {
    // The wire offsetter of the corner modes fails quietly.
    if (mode != kChainGapExtend && mode != kChainGapRound) AcisReportOutcome(offset, nullptr, nullptr);
    return 0;
  }
  for (EntData* curve : made) out->Add(curve);
  return 1;
}

// out is emptied first, so a body passed in is gone even when the call fails. The maker's status
// is handed on when there is no edge; otherwise the edge moves to the caller and the wire is let
// go.
short MakeAcisCurveBody(EntData* curve, kern::BodyPtr& out) {
  out.reset();
  kern::BodyPtr edge, wire;
  const short status = MakeCurveEdge(curve, 0, edge, wire);
  if (!edge) return status;
  out = std::move(edge);
  return 1;
}

namespace {

// The kernel's form of a control description; false when the description
// is incomplete or too large.
bool ControlForm(int degree, short rational, int controlPointCount, int knotCount, const double* knots,
                 const Pt3D* controlPoints, const double* weights, kern::NurbsCurve& form) {
  // Sizes and pointers are checked before any array is read; weights may be null unless the form
  // is rational. The limit for knots is 64 higher than that for control points, because a B-spline
  // has degree + 1 more knots than control points.
  form.degree = degree;
  form.rational = rational != 0;
  const bool sized = controlPointCount > 0 && controlPointCount <= kMostControlPoints && knotCount > 0 &&
                     knotCount <= kMostControlPoints + 64 && knots && controlPoints && (!form.rational || weights);
  if (!sized) return false;
  for (int i = 0; i < controlPointCount; ++i) form.poles.push_back(CurveKernelServicesToKern(controlPoints[i]));
  // A form that is not rational gets a weight of 1 for each control point, so weights and poles
  // have the same length either way.
  form.weights = form.rational ? std::vector<double>(weights, weights + controlPointCount)
                               : std::vector<double>(static_cast<std::size_t>(controlPointCount), 1.0);
  form.knots.assign(knots, knots + knotCount);
  return true;
}

}  // namespace

short MakeAcisBSplineWire(int degree, short rational, int controlPointCount, int knotCount, const double* knots,
                          const Pt3D* controlPoints, const double* weights, EntData* entity) {
  if (!entity || !entity->KernelBodySlot()) return 0;
  kern::NurbsCurve form;
  const bool sized = ControlForm(degree, rational, controlPointCount, knotCount, knots, controlPoints, weights, form);
  kern::BodyPtr edge;
  // An incomplete description becomes a failed outcome, so it takes the same path as a kernel
  // failure: reported, then 0.
  const kern::Outcome made = sized ? kern::EdgeFromNurbs(form, edge)
                                   : kern::Fail(kern::err::BadArgument, "The B-spline description is incomplete.");
  if (!made.ok() || !edge) {
    AcisReportOutcome(made, entity, nullptr);
    return 0;
  }
  // release() gives up ownership of the new body, so from here on ReplaceAcisEntity is in charge
  // of it, and its result is the answer.
  return ReplaceAcisEntity(entity, edge.release(), 0);
}

EntData* NewControlPointCurve(int degree, short rational, int controlPointCount, int knotCount, const double* knots,
                              const Pt3D* controlPoints, const double* weights) {
  kern::NurbsCurve form;
  const bool sized = ControlForm(degree, rational, controlPointCount, knotCount, knots, controlPoints, weights, form);
  kern::NurbsCurve kept;
  // The record is filled from kept, the form the kernel hands back, so its degree, points and
  // knots may differ from the arguments.
  const kern::Outcome made = sized ? kern::KeptNurbsForm(form, kept)
                                   : kern::Fail(kern::err::BadArgument, "The B-spline description is incomplete.");
  if (!made.ok()) {
    AcisReportOutcome(made, nullptr, nullptr);
    return nullptr;
  }
  // The most a curve's record holds.
  constexpr std::size_t kMostRecordItems = 32767;
  // Checked before anything is copied into the record; too many points or knots give null without
  // a report.
  if (kept.poles.size() > kMostRecordItems || kept.knots.size() > kMostRecordItems) return nullptr;
  NurbData record;
  record.degree = static_cast<std::int16_t>(kept.degree);
  record.rational = kept.rational ? 1 : 0;
  for (const kern::Pt& p : kept.poles) record.controlPoints.push_back(CurveKernelServicesToPt3D(p));
  record.weights = std::move(kept.weights);
  record.knots = std::move(kept.knots);
  // Read from the record because kept.knots has just been moved away. Knots 0, 0, 0, 2, 5, 5, 5
  // give the range 0 to 5.
  record.paramStart = record.knots.front();
  record.paramEnd = record.knots.back();
  std::unique_ptr<ACurveClass> curve(ACurveClass::ConstructFromData(record));
  // With regeneration held off the curve makes no edge of its own.
  if (curve && !*curve->KernelBodySlot()) curve->RefreshCurveBody();
  // A curve that still has no body is deleted by its unique_ptr, so the caller gets either a curve
  // with its body, which it then owns, or null.
  if (!curve || !*curve->KernelBodySlot()) return nullptr;
  return curve.release();
}
