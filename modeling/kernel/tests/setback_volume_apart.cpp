// The set-back bodies' volume measured apart (setback_checks.h), compiled
// with optimisation (see the kernel's CMakeLists.txt): the references of
// the set-back suites spend much of their time here.
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/src/BodyData.h"
#include "setback_volume_apart.h"

namespace setbacktest {

namespace {

// Gauss's rule of five points on [-1, 1].
constexpr double kGaussNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0, 0.5384693101056831,
                                   0.9061798459386640};
constexpr double kGaussWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};

// Breaks of [from, to] for Gauss's rule: a B-spline's knots inside it (its
// pieces are polynomials, which the rule integrates exactly), else `pieces`
// equal pieces.
std::vector<double> GaussBreaks(double from, double to, const TColStd_Array1OfReal* knots, int pieces) {
  std::vector<double> at{from};
  if (knots)
    for (int k = knots->Lower(); k <= knots->Upper(); ++k)
      if (knots->Value(k) > std::min(from, to) + 1e-12 && knots->Value(k) < std::max(from, to) - 1e-12)
        at.push_back(knots->Value(k));
  if (at.size() == 1)
    for (int k = 1; k < pieces; ++k) at.push_back(from + (to - from) * k / pieces);
  std::sort(at.begin() + 1, at.end(), [&](double x, double y) { return (x < y) == (from < to); });
  at.push_back(to);
  return at;
}

}  // namespace

// The body's volume measured apart from the library's: the sum over its
// faces of (1/3) the integral of (p - c).n dA, c the set-back corner's
// vertex, each face's integral taken over its domain in its surface's
// parameters as the integral round the domain's boundary (its edges' curves
// on the face) of the integral across it, (1/3)(S - c).(Su x Sv) integrated
// along u from the face's first u (Green's theorem), both by Gauss's rule.
double VolumeApart(kern::Body& body, const gp_Pnt& c) {
  double total = 0;
  for (TopExp_Explorer it(kern::detail::Data(body).shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current().Oriented(TopAbs_FORWARD));
    const double sense = it.Current().Orientation() == TopAbs_REVERSED ? -1 : 1;
    const BRepAdaptor_Surface surface(face, Standard_False);
    // The surface's knots in u, ascending.
    std::vector<double> uKnots;
    int vSpans = 0;
    if (surface.GetType() == GeomAbs_BSplineSurface) {
      const Handle(Geom_BSplineSurface) spline = surface.BSpline();
      for (int k = 1; k <= spline->NbUKnots(); ++k) uKnots.push_back(spline->UKnot(k));
      vSpans = spline->NbVKnots() - 1;
    }
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    // The breaks GaussBreaks(u0, u, knots, 8) gives, the knots taken in
    // order (this runs for every point along the face's edges).
    std::vector<double> at;
    const auto breaksTo = [&](double u) {
      at.assign(1, u0);
      const double low = std::min(u0, u) + 1e-12, high = std::max(u0, u) - 1e-12;
      const auto first = std::upper_bound(uKnots.begin(), uKnots.end(), low);
      const auto last = std::lower_bound(first, uKnots.end(), high);
      if (u0 < u) at.insert(at.end(), first, last);
      else at.insert(at.end(), std::make_reverse_iterator(last), std::make_reverse_iterator(first));
      if (at.size() == 1)
        for (int k = 1; k < 8; ++k) at.push_back(u0 + (u - u0) * k / 8);
      at.push_back(u);
    };
    // (1/3)(S - c).(Su x Sv) integrated along u from u0 to u at v.
    const auto across = [&](double u, double v) {
      double sum = 0;
      breaksTo(u);
      for (size_t i = 0; i + 1 < at.size(); ++i) {
        const double h = (at[i + 1] - at[i]) / 2;
        for (int k = 0; k < 5; ++k) {
          gp_Pnt p;
          gp_Vec su, sv;
          surface.D1(at[i] + h * (1 + kGaussNodes[k]), v, p, su, sv);
          sum += kGaussWeights[k] * h * gp_Vec(c, p).Dot(su.Crossed(sv)) / 3;
        }
      }
      return sum;
    };
    double faceSum = 0;
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) on = BRep_Tool::CurveOnSurface(edge, face, first, last);
      if (on.IsNull()) return std::nan("");
      if (edge.Orientation() == TopAbs_REVERSED) std::swap(first, last);
      std::optional<TColStd_Array1OfReal> knots;
      if (const auto spline = Handle(Geom2d_BSplineCurve)::DownCast(on)) knots.emplace(spline->Knots());
      // Pieces short beside the surface's spans across v, whose breaks the
      // integral across meets along the edge.
      const int pieces = vSpans > 0 ? 4 * vSpans : 16;
      const std::vector<double> at = GaussBreaks(first, last, knots ? &*knots : nullptr, pieces);
      for (size_t i = 0; i + 1 < at.size(); ++i) {
        const double h = (at[i + 1] - at[i]) / 2;
        for (int k = 0; k < 5; ++k) {
          gp_Pnt2d uv;
          gp_Vec2d d;
          on->D1(at[i] + h * (1 + kGaussNodes[k]), uv, d);
          if (d.Y() != 0) faceSum += kGaussWeights[k] * h * across(uv.X(), uv.Y()) * d.Y();
        }
      }
    }
    total += sense * faceSum;
  }
  return total;
}

}  // namespace setbacktest
