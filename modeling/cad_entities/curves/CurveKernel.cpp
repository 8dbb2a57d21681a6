/*
 * Answers geometric questions about a curve by fetching its kernel edge, calling the kernel, and
 * converting points between the two point types. The functions at the top are reached through the
 * hook table that the installer at the end fills, together with the makers that turn curves into
 * edges and edges into curves. Each query asks for the edge anew, so it follows whatever edge the
 * curve is bound to at that moment. The installer also runs the installers of the surface,
 * section, region and display builders, so it has to run before code that relies on those hooks.
 */
#include "cad_entities/curves/CurveKernel.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdgeHook.h"
#include "acis/CurveEdges.h"
#include "acis/RestoredEntities.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/BodyDisplayCurves.h"
#include "cad_entities/curves/CombinationSurfaces.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/IntersectionRecords.h"
#include "cad_entities/curves/SurfaceFeatureBuilders.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/CurveOwnPlanes.h"
#include "cad_entities/curves/CurvePlaneProjection.h"
#include "cad_entities/curves/KernelChainOffset.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/curves/PolyNetSurface.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SketchFrameFollow.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/CurveEval.h"
#include "kernel/NurbsCurve.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Sweeps.h"

namespace {

constexpr std::uint8_t kRestoredCurveLevel = 2;
// What the curve's own offset passes as its tolerance.
constexpr double kCurveKernelOffsetTolerance = 0.1;

kern::Pt CurveKernelToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }
Pt3D CurveKernelToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// The curve's edge, made on demand: an edge already bound is used as it is.
bool EdgeOf(EntData* curve, kern::Ref* edge) {
  *edge = GetCurveEdge(curve);
  // A curve that yields no edge comes back as another kind of reference, and the callers turn that
  // into "not done".
  return edge->kind == kern::RefKind::Edge;
}

// Each of the three outputs may be null. None is written unless the kernel call succeeds, so a
// caller's values survive a failure.
bool CurveKernelEvaluate(EntData* curve, double t, Pt3D* point, Pt3D* derivative, Pt3D* curvature) {
  kern::Ref edge;
  kern::Pt p, d, k;
  if (!EdgeOf(curve, &edge) || !kern::EdgeDerivatives(edge, t, p, d, k).ok()) return false;
  if (point) *point = CurveKernelToPt3D(p);
  if (derivative) *derivative = CurveKernelToPt3D(d);
  if (curvature) *curvature = CurveKernelToPt3D(k);
  return true;
}

// Unlike evaluation, all three outputs must be given. The kernel writes into locals first, so a
// failed search leaves the caller's values alone.
bool Closest(EntData* curve, const Pt3D& point, Pt3D* foot, Pt3D* tangent, double* t) {
  kern::Ref edge;
  kern::Pt f, d;
  double at = 0;
  if (!EdgeOf(curve, &edge) || !kern::EdgeClosestPoint(edge, CurveKernelToKern(point), f, d, at).ok()) return false;
  *foot = CurveKernelToPt3D(f);
  *tangent = CurveKernelToPt3D(d);
  *t = at;
  return true;
}

bool Length(EntData* curve, double t0, double t1, double* out) {
  kern::Ref edge;
  return EdgeOf(curve, &edge) && kern::EdgeLengthBetween(edge, t0, t1, *out).ok();
}

bool ParamAtLength(EntData* curve, double distance, double* t) {
  kern::Ref edge;
  return EdgeOf(curve, &edge) && kern::EdgeFractionAtLength(edge, distance, *t).ok();
}

// Takes all the distances in one kernel call, with the edge fetched once for the whole list.
bool ParamsAtLengths(EntData* curve, const std::vector<double>& distances, std::vector<double>* t) {
  kern::Ref edge;
  return EdgeOf(curve, &edge) && kern::EdgeFractionsAtLengths(edge, distances, *t).ok();
}

// The two pieces of the curve on either side of the point's foot; nothing
// is made when the foot is an end.
bool Split(EntData* curve, const Pt3D& point, EntData** first, EntData** second) {
  zolList pieces;
  // SplitCurveAtPoint also succeeds with a single piece, a copy of the whole curve, when the foot
  // is an end. The count tells the two cases apart, and a lone piece is deleted here because
  // nobody else holds it. On success the caller owns both pieces, the one from the curve's start
  // first.
  const bool cut = SplitCurveAtPoint(curve, &point, &pieces) && pieces.Count() == 2;
  if (!cut) {
    for (int i = 0; i < pieces.Count(); ++i) delete static_cast<EntData*>(pieces.Get(i));
    return false;
  }
  *first = static_cast<EntData*>(pieces.Get(0));
  *second = static_cast<EntData*>(pieces.Get(1));
  return true;
}

// Points of the curve where a line from the point touches it, seen along
// the normal: where the direction from the point turns across the curve's
// tangent. The curve is sampled and each change of side refined.
int TangentPoints(EntData* curve, const Pt3D& from, const Pt3D& normal, Pt3D* out, int room) {
  constexpr int kSamples = 256;
  constexpr int kRefinements = 60;
  if (!curve || !out || room <= 0) return 0;
  // The value is zero where the line from the point runs along the tangent, and its sign tells on
  // which side the tangent passes. A failed evaluation gives NaN, which the isfinite tests below
  // use to skip the interval.
  auto side = [&](double t, Pt3D* at) -> double {
    Pt3D p, d;
    if (!CurveClass::Evaluate(curve, t, 2, &p, &d)) return std::nan("");
    if (at) *at = p;
    return Pt3DDot(Pt3DCross(p - from, d), normal);
  };
  int count = 0;
  double t0 = 0, f0 = side(0, nullptr);
  for (int i = 1; i <= kSamples && count < room; ++i) {
    const double t1 = static_cast<double>(i) / kSamples;
    const double f1 = side(t1, nullptr);
    // A sample that is exactly zero is taken as it stands; otherwise the signs at the two ends
    // must differ. With values -2 at t0 and 3 at t1 a touch lies between them.
    if (std::isfinite(f0) && std::isfinite(f1) && (f0 == 0 || (f0 < 0) != (f1 < 0))) {
      double a = t0, b = t1, fa = f0;
      // Each round halves the interval and keeps the half whose ends differ in sign. f0 stays
      // fixed meanwhile, so an exact zero at t0 skips the halving altogether.
      for (int k = 0; k < kRefinements && f0 != 0; ++k) {
        const double m = (a + b) / 2, fm = side(m, nullptr);
        if (!std::isfinite(fm)) break;
        if ((fa < 0) == (fm < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      Pt3D touch;
      // A touch that falls on a sample can be found twice, as the end of one interval and the
      // start of the next; the distance test against the last stored point drops the second.
      if (std::isfinite(side(f0 == 0 ? t0 : (a + b) / 2, &touch)) &&
          (count == 0 || Pt3DDistance(out[count - 1], touch) > 1e-9))
        out[count++] = touch;
    }
    t0 = t1;
    f0 = f1;
  }
  return count;
}

void Release(EntData* curve) {
  auto* owner = dynamic_cast<CurveClass*>(curve);
  if (!owner || !owner->kernelEntity) return;
  DeleteAcisEntity(owner->kernelEntity);
  // Cleared so that a second release finds nothing to delete.
  owner->kernelEntity = nullptr;
}

}  // namespace

void InstallCurveKernelServices() {
  CurveKernelHooks& hooks = CurveKernelHooksTable();
  hooks.evaluate = CurveKernelEvaluate;
  hooks.closestPoint = Closest;
  hooks.length = Length;
  hooks.paramAtLength = ParamAtLength;
  hooks.paramsAtLengths = ParamsAtLengths;
  // The hooks for projecting and offsetting return the new curve itself, so these wrappers turn a
  // status and an output pointer into one pointer, null on failure.
  hooks.project = [](EntData* curve, const Pt3D& planePoint, const Pt3D& normal, short mode) -> EntData* {
    EntData* made = nullptr;
    return ProjectCurveToPlane(curve, planePoint, normal, mode, &made) ? made : nullptr;
  };
  hooks.offset = [](EntData* curve, const Pt3D& normal, double distance) -> EntData* {
    EntData* made = nullptr;
    return OffsetCurveEntity(curve, normal, distance, kCurveKernelOffsetTolerance, &made) ? made : nullptr;
  };
  hooks.split = Split;
  hooks.tangentPoints = TangentPoints;
  SetCurveEdgeMaker(MakeCurveEdge);
  // Edges turned back into entities become kernel curves here, whereas SplitCurveAtPoint asks for
  // a B-spline or a kernel curve.
  SetEdgeCurveMaker([](const kern::Ref& edge) -> EntData* {
    EntData* curve = nullptr;
    return EdgeToCurveEntity(edge, nullptr, EdgeCurveMode::kKernelCurve, kRestoredCurveLevel, &curve) ? curve : nullptr;
  });
  hooks.release = Release;
  // B-splines, splines and kernel curves draw the points of their edges;
  // one whose edge cannot be made draws the polyline of its evaluation.
  hooks.facet = [](EntData* curve) {
    // A null curve gets kind kNone and so answers false before either builder is called. The
    // adaptive polyline is tried only after the edge's points have failed.
    const auto kind = curve ? curve->Header.Kind : EntKind::kNone;
    return (kind == EntKind::kBSpline || kind == EntKind::kSpline || kind == EntKind::kKernelCurve) &&
           (BuildCurveDisplayPoints(curve) || BuildAdaptivePolyline(curve, 0));
  };
  InstallCurveOwnPlanes();
  InstallRegionRebuild();
  InstallSketchFrameFollowing();
  InstallConstructionSurfaceBuilders();
  InstallCombinationSurfaceBuilders();
  InstallIntersectionRecordBuilders();
  InstallSurfaceFeatureBuilders();
  InstallCurveNetworkSurfaceBuilders(SurfaceBuilderFor, SetSurfaceBuilder);
  InstallSweptSurfaceBuilders(SetSurfaceBuilder);
  InstallSectionSweepBuilders(SetSurfaceBuilder);
  // The poly net has no installer of its own and is entered directly.
  SetSurfaceBuilder(ASURF_POLY_NET, RegeneratePolyNet);
  InstallBodyDisplayCurves();
}
