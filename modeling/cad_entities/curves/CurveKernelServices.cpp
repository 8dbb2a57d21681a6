#include "cad_entities/curves/CurveKernelServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/KernelWorkFlags.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntListPlane.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/KernelChainOffset.h"
#include "cad_entities/curves/OffsetLineChain.h"
#include "kernel/Body.h"
#include "kernel/CurveEval.h"
#include "kernel/CurveRelations.h"
#include "kernel/NurbsCurve.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Sweeps.h"

namespace {

constexpr int kDefaultRoom = 50;
constexpr double kFarAway = 1e16;
// Two curves closer than this meet.
constexpr double kMeeting = 1e-6;
constexpr int kMostTangentPoints = 10;
constexpr short kOffsetDisplayLevel = 2;
// Bounds a control description may not pass.
constexpr int kMostControlPoints = 1 << 20;

kern::Pt ToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }
Pt3D ToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// The one edge a curve answers from, alive as long as this holder.
class SingleEdge {
 public:
  explicit SingleEdge(EntData* curve) : forms_(curve) {
    if (forms_.Edges().size() == 1) edge_ = forms_.Edges().front();
  }
  bool Has() const { return edge_.kind == kern::RefKind::Edge; }
  const kern::Ref& Edge() const { return edge_; }

 private:
  CurveEdgeForms forms_;
  kern::Ref edge_;
};

}  // namespace

short CurveEntityClosestPoint(EntData* curve, Pt3D point, Pt3D* foot, Pt3D* derivative, double* param) {
  const SingleEdge edge(curve);
  if (!edge.Has()) return 0;
  kern::Pt f, d;
  double t = 0;
  if (kern::EdgeClosestPoint(edge.Edge(), ToKern(point), f, d, t).ok()) {
    if (foot) *foot = ToPt3D(f);
    if (derivative) *derivative = ToPt3D(d);
    if (param) *param = t;
  }
  return 1;
}

short CurveEntityLength(EntData* curve, double /*tolerance*/, double* length, double t0, double t1) {
  if (!curve || !length) return 0;
  *length = 0;
  const SingleEdge edge(curve);
  if (!edge.Has()) return 0;
  double measured = 0;
  if (kern::EdgeLengthBetween(edge.Edge(), t0, t1, measured).ok()) *length = measured;
  return 1;
}

short CurvePointAtDistance(EntData* curve, double /*tolerance*/, double distance, double* param, Pt3D* point,
                           Pt3D* derivative) {
  const SingleEdge edge(curve);
  double t = 0;
  kern::Pt p, d, k;
  if (!edge.Has() || !kern::EdgeFractionAtLength(edge.Edge(), distance, t).ok() ||
      !kern::EdgeDerivatives(edge.Edge(), t, p, d, k).ok())
    return 0;
  if (param) *param = t;
  if (point) *point = ToPt3D(p);
  if (derivative) *derivative = ToPt3D(d);
  return 1;
}

short RefreshCurveBody(EntData* curve) {
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve);
      kernelCurve && kernelCurve->Header.SubType == ACurveSubType::kKept)
    return 1;
  const QuietKernelWork quiet;
  bool done = false;
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve)) {
    done = kernelCurve->RefreshCurveBody();
  } else if (auto* spline = dynamic_cast<BSplClass*>(curve)) {
    done = spline->RefreshCurveBody();
  } else if (auto* own = dynamic_cast<CurveClass*>(curve)) {
    // Kinds that make their edge from their shape: the old edge goes only
    // once the new one is made.
    kern::Body* old = own->kernelEntity;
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

void IntersectCurveEntities(EntData* a, EntData* b, int /*reserved*/, Pt3D* points, int* count) {
  if (!count) return;
  const int room = *count == 0 ? kDefaultRoom : std::abs(*count);
  *count = 0;
  const SingleEdge first(a), second(b);
  std::vector<kern::Pt> found;
  if (!points || !first.Has() || !second.Has() ||
      !kern::IntersectCurves(first.Edge(), second.Edge(), kMeeting, found).ok())
    return;
  for (const kern::Pt& p : found) {
    if (*count >= room) break;
    if (std::fabs(p.x) >= kFarAway || std::fabs(p.y) >= kFarAway || std::fabs(p.z) >= kFarAway) continue;
    points[(*count)++] = ToPt3D(p);
  }
}

short PlaneCurveCrossings(EntData* curve, Pt3D planePoint, Pt3D planeNormal, Pt3D* points, short* count) {
  if (!count) return 0;
  const int room = *count;
  *count = 0;
  const SingleEdge edge(curve);
  std::vector<kern::Pt> found;
  if (!points || !edge.Has() || !kern::EdgePlaneHits(edge.Edge(), ToKern(planePoint), ToKern(planeNormal), found).ok())
    return 0;
  for (const kern::Pt& p : found) {
    if (*count >= room - 1) break;
    points[(*count)++] = ToPt3D(p);
  }
  return 1;
}

short TangentLineFromPoint(EntData* curve, Pt3D point, Pt3D planeNormal, Pt3D* points, short* count) {
  if (count) *count = 0;
  const auto tangents = CurveKernelHooksTable().tangentPoints;
  const SingleEdge edge(curve);
  if (!count || !points || !tangents || !edge.Has()) return 0;
  *count = static_cast<short>(tangents(curve, point, planeNormal, points, kMostTangentPoints));
  return 1;
}

short OffsetPlanarCurves(zolList* curves, double distance, short mode, zolList* out) {
  if (!curves || !out) return 0;
  std::vector<EntData*> chain;
  for (int i = 0; i < curves->Count(); ++i)
    if (auto* curve = static_cast<EntData*>(curves->Get(i))) chain.push_back(curve);
  // The plane's normal turned up, so that a distance moves the offset to
  // the same side however the curves' points span the plane; a straight
  // chain lies in the plane of the screen's normal.
  Pt3D normal{0, 0, 1};
  if (EntListPlaneNormal(curves, &normal) && normal.z < 0) normal = -1.0 * normal;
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

short MakeAcisCurveBody(EntData* curve, kern::BodyPtr& out) {
  out.reset();
  kern::BodyPtr edge, wire;
  const short status = MakeCurveEdge(curve, 0, edge, wire);
  if (!edge) return status;
  out = std::move(edge);
  return 1;
}

short MakeAcisBSplineWire(int degree, short rational, int controlPointCount, int knotCount, const double* knots,
                          const Pt3D* controlPoints, const double* weights, EntData* entity) {
  if (!entity || !entity->KernelBodySlot()) return 0;
  kern::NurbsCurve form;
  form.degree = degree;
  form.rational = rational != 0;
  const bool sized = controlPointCount > 0 && controlPointCount <= kMostControlPoints && knotCount > 0 &&
                     knotCount <= kMostControlPoints + 64 && knots && controlPoints && (!form.rational || weights);
  if (sized) {
    for (int i = 0; i < controlPointCount; ++i) form.poles.push_back(ToKern(controlPoints[i]));
    form.weights = form.rational ? std::vector<double>(weights, weights + controlPointCount)
                                 : std::vector<double>(static_cast<std::size_t>(controlPointCount), 1.0);
    form.knots.assign(knots, knots + knotCount);
  }
  kern::BodyPtr edge;
  const kern::Outcome made = sized ? kern::EdgeFromNurbs(form, edge)
                                   : kern::Fail(kern::err::BadArgument, "The B-spline description is incomplete.");
  if (!made.ok() || !edge) {
    AcisReportOutcome(made, entity, nullptr);
    return 0;
  }
  return ReplaceAcisEntity(entity, edge.release(), 0);
}
