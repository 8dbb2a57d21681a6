#include "kernel/CurveFacets.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// The faceter also bounds the turn of the tangent between two points, so
// that a tight bend with a small chord height still gets points.
constexpr double kAngularDeflection = 0.35;
// No chord height below this share of the curve's size: a damaged curve
// far out or of an enormous extent would otherwise take millions of points.
constexpr double kFinestRelativeChord = 1e-7;
// No curve reaching farther than this is faceted: the library's faceter
// took minutes and gigabytes on a damaged file's spline reaching 1e98,
// whatever the chord height. Its owner samples such a curve evenly.
constexpr double kFarthestSize = 1e12;

template <class Work>
Outcome WithCurve(const Ref& edge, Work&& work) {
  if (edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(shape);
    if (BRep_Tool::Degenerated(e) || !BRep_Tool::IsGeometric(e)) return Fail(err::BadArgument, "The edge has no curve.");
    const BRepAdaptor_Curve curve(e);
    return work(curve, e.Orientation() == TopAbs_REVERSED);
  });
}

}  // namespace

Outcome FacetEdgeCurve(const Ref& edge, double tolerance, int room, Pt* points, double* params, int& count) {
  count = 0;
  if (!(tolerance > 0) || !std::isfinite(tolerance) || room < 2) return Fail(err::BadArgument);
  return WithCurve(edge, [&](const BRepAdaptor_Curve& curve, bool reversed) -> Outcome {
    Bnd_Box box;
    BndLib_Add3dCurve::Add(curve, 0.0, box);
    const double size = box.IsVoid() ? 0.0 : std::sqrt(box.SquareExtent());
    if (!std::isfinite(size)) return Fail(err::BadArgument, "The curve reaches no finite size.");
    if (size > kFarthestSize) return Fail(err::BadArgument, "The curve reaches too far to be faceted.");
    const GCPnts_TangentialDeflection facets(curve, curve.FirstParameter(), curve.LastParameter(), kAngularDeflection,
                                             std::max(tolerance, size * kFinestRelativeChord), 2);
    const int n = facets.NbPoints();
    if (n < 2) return Fail(err::NotDone, "The curve gives no facets.");
    count = n;
    if (n > room) return {};
    for (int i = 0; i < n; ++i) {
      const int from = reversed ? n - i : i + 1;
      if (points) points[i] = ToPt(facets.Value(from));
      if (params) params[i] = reversed ? -facets.Parameter(from) : facets.Parameter(from);
    }
    return {};
  });
}

Outcome SampleEdgeCurve(const Ref& edge, int count, bool byLength, Pt* points) {
  if (count < 2 || !points) return Fail(err::BadArgument);
  return WithCurve(edge, [&](const BRepAdaptor_Curve& curve, bool reversed) -> Outcome {
    const double first = reversed ? curve.LastParameter() : curve.FirstParameter();
    const double last = reversed ? curve.FirstParameter() : curve.LastParameter();
    const double length = byLength ? GCPnts_AbscissaPoint::Length(curve) : 0;
    const double sense = reversed ? -1 : 1;
    double u = first;
    for (int i = 0; i < count; ++i) {
      const double f = static_cast<double>(i) / (count - 1);
      if (!byLength) {
        u = first + (last - first) * f;
      } else if (i == count - 1) {
        u = last;
      } else if (i > 0) {
        // Each step goes on from the last point, so that the search stays
        // short.
        const GCPnts_AbscissaPoint step(curve, sense * length / (count - 1), u);
        if (!step.IsDone()) return Fail(err::NotDone, "The curve cannot be measured.");
        u = step.Parameter();
      }
      points[i] = ToPt(curve.Value(u));
    }
    return {};
  });
}

}  // namespace kern
