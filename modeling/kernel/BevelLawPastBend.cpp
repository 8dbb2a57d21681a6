#include "kernel/src/BevelLawPastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/src/BevelPastAxis.h"

namespace kern::detail {

namespace {

// Samples along the edge at which the law is held against the creases.
constexpr int kSamples = 720;
// Depths beyond a creased triangle's cut at which its cut-off part is held
// against the triangle of its nearest point.
constexpr int kBeyond = 6;

}  // namespace

bool LawHoldsThroughCreases(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law, double free) {
  const BRepAdaptor_Curve curve(sweep.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  TopLoc_Location location;
  double f = 0, l = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(sweep.edge, location, f, l);
  if (c.IsNull()) return false;
  if (!location.IsIdentity()) c = Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
  double most = 0;
  for (const auto& point : law) most = std::max(most, point.second);
  const double same = 1e-12 * std::max(1.0, most);
  std::vector<double> at(kSamples + 1), cut(kSamples + 1);
  for (int k = 0; k <= kSamples; ++k) at[k] = first + (last - first) * k / kSamples;
  for (int k = 0; k <= kSamples; ++k) {
    double partner = 0;
    cut[k] = NearestCut(sweep, at[k], free, partner);
    if (cut[k] >= free) continue;
    // Through the crease, and one sample past it, the distance stays, and
    // the other foot's is the same.
    for (const int n : {k - 1, k + 1})
      if (n >= 0 && n <= kSamples && std::fabs(DistanceOnLaw(law, at[n]) - DistanceOnLaw(law, at[k])) > same)
        return false;
    const double d = DistanceOnLaw(law, at[k]);
    if (std::fabs(DistanceOnLaw(law, partner) - d) > same) return false;
    if (cut[k] >= d) continue;
    // Beyond the cut, the point at the depth the triangle reaches there
    // lies no shallower in the triangle of its nearest foot.
    gp_Pnt p;
    gp_Vec d1;
    curve.D1(at[k], p, d1);
    gp_Dir normal(gp_Vec(sweep.binormal).Crossed(d1));
    if (sweep.sense < 0) normal.Reverse();
    for (int i = 1; i <= kBeyond; ++i) {
      const double alpha = cut[k] + (d - cut[k]) * i / kBeyond;
      GeomAPI_ProjectPointOnCurve project(p.Translated(gp_Vec(normal) * alpha), c, f, l);
      if (project.NbPoints() == 0) return false;
      const double foot = project.LowerDistanceParameter(), gap = project.LowerDistance();
      // An end nearer than every foot takes the point in no triangle.
      const gp_Pnt q = p.Translated(gp_Vec(normal) * alpha);
      if (std::min(q.Distance(curve.Value(first)), q.Distance(curve.Value(last))) < gap - same) return false;
      if (DistanceOnLaw(law, foot) - gap < d - alpha - same) return false;
    }
  }
  return true;
}

}  // namespace kern::detail
