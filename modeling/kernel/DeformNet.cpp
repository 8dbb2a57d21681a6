/*
 * Evaluates a B-spline surface's basis at a parameter point, walks its spans by Gauss quadrature
 * and sums a stretch-and-bend energy along that walk. RefinedSurface and SplineCopy prepare
 * geometry: the one a surface of degree 3 or more with extra knots, the other a body turned into
 * splines. Stiffness and EnergyOf express the same quadratic form and have to change together.
 * Basis indices count from 0 here, the library's poles and knots from 1.
 */
#include "kernel/src/DeformNet.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BSplCLib.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <math.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>

#include "kernel/src/Carry.h"

namespace kern::detail {

namespace {

// How closely a surface that cannot be raised in degree is refitted.
constexpr double kFit = 1e-6;
// Surface derivatives shorter than this give the energy nothing (the
// collapsed side of a sphere's patch).
constexpr double kDegenerate = 1e-12;

}  // namespace

Basis1D EvaluateBasis(int degree, const TColStd_Array1OfReal& flatKnots, double t) {
  math_Matrix values(1, 3, 1, degree + 1);
  int first = 0;
  // Rows 1 to 3 receive the values, first and second derivatives of the degree + 1 functions that
  // can be nonzero at t. The library counts from 1, so a first of 3 is stored as 2.
  BSplCLib::EvalBsplineBasis(2, degree + 1, flatKnots, t, first, values);
  Basis1D basis;
  basis.first = first - 1;
  for (int k = 1; k <= degree + 1; ++k) {
    basis.d0.push_back(values(1, k));
    basis.d1.push_back(values(2, k));
    basis.d2.push_back(values(3, k));
  }
  return basis;
}

// The other initialisers read the member, as the parameter has been moved from, so surface_ must
// stay declared ahead of them.
ControlNet::ControlNet(Handle(Geom_BSplineSurface) surface)
    : surface_(std::move(surface)),
      nu_(surface_->NbUPoles()),
      nv_(surface_->NbVPoles()),
      flatU_(surface_->UKnotSequence()),
      flatV_(surface_->VKnotSequence()) {}

std::vector<std::pair<std::size_t, double>> ControlNet::At(double u, double v) const {
  std::vector<std::pair<std::size_t, double>> out;
  for (const Gradient& g : GradientsAt(u, v)) out.emplace_back(g.index, g.value);
  return out;
}

std::vector<ControlNet::Gradient> ControlNet::GradientsAt(double u, double v) const {
  const Basis1D bu = EvaluateBasis(surface_->UDegree(), flatU_, u);
  const Basis1D bv = EvaluateBasis(surface_->VDegree(), flatV_, v);
  std::vector<Gradient> out;
  double total = 0, totalU = 0, totalV = 0;
  for (std::size_t a = 0; a < bu.d0.size(); ++a)
    for (std::size_t b = 0; b < bv.d0.size(); ++b) {
      const int i = bu.first + static_cast<int>(a), j = bv.first + static_cast<int>(b);
      const double w = surface_->Weight(i + 1, j + 1);
      Gradient g{Index(i, j), w * bu.d0[a] * bv.d0[b], w * bu.d1[a] * bv.d0[b], w * bu.d0[a] * bv.d1[b]};
      total += g.value, totalU += g.du, totalV += g.dv;
      out.push_back(g);
    }
  // R = w N / W, R' = (w N' W - w N W') / W^2.
  for (Gradient& g : out) {
    // The derivatives come first because they need the undivided value. With all weights 1, total
    // is 1 and its derivatives are 0, so nothing changes.
    g.du = (g.du * total - g.value * totalU) / (total * total);
    g.dv = (g.dv * total - g.value * totalV) / (total * total);
    g.value /= total;
  }
  return out;
}

void ControlNet::ForEachPoint(
    const std::function<void(const std::vector<Local>&, double, const gp_Dir&)>& visit) const {
  // One point more than the larger degree, up to the library's limit: a bicubic net gets 4 by 4
  // points per patch.
  const int points = std::min(math::GaussPointsMax(), std::max(surface_->UDegree(), surface_->VDegree()) + 1);
  math_Vector gauss(1, points), weights(1, points);
  math::GaussPoints(points, gauss);
  math::GaussWeights(points, weights);
  const TColStd_Array1OfReal& ku = surface_->UKnots();
  const TColStd_Array1OfReal& kv = surface_->VKnots();
  const double lu = ku(ku.Upper()) - ku(ku.Lower()), lv = kv(kv.Upper()) - kv(kv.Lower());
  // The basis of each direction at its quadrature points, span by span:
  // each is needed at every point of the other direction.
  const auto tabulate = [&](const TColStd_Array1OfReal& knots, int degree, const TColStd_Array1OfReal& flat,
                            std::vector<double>& at, std::vector<Basis1D>& basis) {
    for (int a = knots.Lower(); a < knots.Upper(); ++a) {
      const double h = (knots(a + 1) - knots(a)) / 2;
      for (int p = 1; p <= points; ++p) {
        at.push_back(knots(a) + h * (gauss(p) + 1));
        // A span of no length still pushes an entry, an empty one, to keep the later positions
        // right: with 4 points, the second span starts at entry 4.
        basis.push_back(h > 0 ? EvaluateBasis(degree, flat, at.back()) : Basis1D{});
      }
    }
  };
  std::vector<double> uAt, vAt;
  std::vector<Basis1D> uBasis, vBasis;
  tabulate(ku, surface_->UDegree(), flatU_, uAt, uBasis);
  tabulate(kv, surface_->VDegree(), flatV_, vAt, vBasis);
  std::vector<Local> locals;
  for (int a = ku.Lower(); a < ku.Upper(); ++a)
    for (int b = kv.Lower(); b < kv.Upper(); ++b) {
      const double hu = (ku(a + 1) - ku(a)) / 2, hv = (kv(b + 1) - kv(b)) / 2;
      if (hu <= 0 || hv <= 0) continue;
      for (int p = 1; p <= points; ++p)
        for (int q = 1; q <= points; ++q) {
          const std::size_t iu = static_cast<std::size_t>((a - ku.Lower()) * points + p - 1);
          const std::size_t iv = static_cast<std::size_t>((b - kv.Lower()) * points + q - 1);
          const double u = uAt[iu], v = vAt[iv];
          gp_Pnt point;
          gp_Vec su, sv;
          surface_->D1(u, v, point, su, sv);
          const gp_Vec cross = su.Crossed(sv);
          // Has to precede gp_Dir, which throws on a zero vector.
          if (cross.Magnitude() < kDegenerate) continue;
          const Basis1D& bu = uBasis[iu];
          const Basis1D& bv = vBasis[iv];
          locals.clear();
          // Derivatives are rescaled to a knot range of length 1: over a range of 10, a slope of
          // 0.3 becomes 3. The products leave out the pole weights that GradientsAt applies.
          for (std::size_t i = 0; i < bu.d0.size(); ++i)
            for (std::size_t j = 0; j < bv.d0.size(); ++j)
              locals.push_back({Index(bu.first + static_cast<int>(i), bv.first + static_cast<int>(j)),
                                bu.d0[i] * bv.d0[j], bu.d1[i] * bv.d0[j] * lu, bu.d0[i] * bv.d1[j] * lv,
                                bu.d2[i] * bv.d0[j] * lu * lu, bu.d1[i] * bv.d1[j] * lu * lv,
                                bu.d0[i] * bv.d2[j] * lv * lv});
          // The factors add up to 1 when no point is skipped, as they measure the share of the
          // parameter range and not surface area. The vector is refilled for the next point, so a
          // visitor must copy what it keeps.
          visit(locals, hu * hv * weights(p) * weights(q) / (lu * lv), gp_Dir(cross));
        }
    }
}

// One pair's contribution at one point, before the area factor. The mixed derivative counts twice,
// for xy and yx.
double Stiffness(const ControlNet::Local& a, const ControlNet::Local& b, double alpha, double beta) {
  return alpha * (a.x * b.x + a.y * b.y) + beta * (a.xx * b.xx + 2 * a.xy * b.xy + a.yy * b.yy);
}

double EnergyOf(const ControlNet& net, const std::array<std::vector<double>, 3>& d, std::size_t offset, double alpha,
                double beta) {
  double energy = 0;
  net.ForEachPoint([&](const std::vector<ControlNet::Local>& locals, double area, const gp_Dir&) {
    for (const std::vector<double>& component : d) {
      double x = 0, y = 0, xx = 0, xy = 0, yy = 0;
      for (const auto& l : locals) {
        const double di = component[offset + l.index];
        x += l.x * di, y += l.y * di, xx += l.xx * di, xy += l.xy * di, yy += l.yy * di;
      }
      // With one local of x = 2 displaced by 3, alpha 1, beta 0 and area 1, this gives 0.5 * 6 * 6
      // = 18, matching 0.5 * 3 * 3 times a Stiffness of 4.
      energy += area * 0.5 * (alpha * (x * x + y * y) + beta * (xx * xx + 2 * xy * xy + yy * yy));
    }
  });
  return energy;
}

Handle(Geom_BSplineSurface) RefinedSurface(const Handle(Geom_Surface)& surface, int parts) {
  Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface);
  if (spline.IsNull()) return {};
  // The copy keeps the caller's surface unchanged by the steps below.
  spline = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
  if (spline->IsUPeriodic()) spline->SetUNotPeriodic();
  if (spline->IsVPeriodic()) spline->SetVNotPeriodic();
  if (spline->UDegree() < 3 || spline->VDegree() < 3) {
    try {
      spline->IncreaseDegree(std::max(3, spline->UDegree()), std::max(3, spline->VDegree()));
    } catch (const Standard_Failure&) {
      // Raising the degree of some rational nets fails: a polynomial one
      // within the fit takes their place, parameters unchanged.
      GeomConvert_ApproxSurface approx(surface, kFit, GeomAbs_C2, GeomAbs_C2, 5, 5, 100, 1);
      if (!approx.IsDone() || !approx.HasResult()) return {};
      spline = approx.Surface();
    }
  }
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  spline->Bounds(u0, u1, v0, v1);
  // For parts = 4 over 0 to 2 the cuts are 0.5, 1 and 1.5; parts of 1 or less adds none. With the
  // last argument false, a knot already there does not gain multiplicity.
  for (int k = 1; k < parts; ++k) {
    spline->InsertUKnot(u0 + (u1 - u0) * k / parts, 1, Precision::PConfusion(), Standard_False);
    spline->InsertVKnot(v0 + (v1 - v0) * k / parts, 1, Precision::PConfusion(), Standard_False);
  }
  return spline;
}

// The first pass duplicates the geometry so that the conversion works on a copy and not on the
// source. CarryModified follows each pass with that pass's own input, and out is assigned only on
// success.
Outcome SplineCopy(const BodyData& source, BodyPtr& out) {
  const TopoDS_Shape unplaced = source.shape.Located(TopLoc_Location());
  BRepBuilderAPI_Copy copier(unplaced, Standard_True, Standard_False);
  BodyData copied;
  CarryModified(source, unplaced, copier, copied);
  BRepBuilderAPI_NurbsConvert converter(copied.shape, Standard_True);
  if (!converter.IsDone()) return Fail(err::NotDone, "The body could not be turned into splines.");
  BodyPtr result = MakeBody(TopoDS_Shape(), source.kind);
  CarryModified(copied, copied.shape, converter, Data(*result));
  out = std::move(result);
  return {};
}

}  // namespace kern::detail
