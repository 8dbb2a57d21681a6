#include "kernel/NurbsReference.h"

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <utility>

#include "kernel/src/Guard.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using detail::Guard;

namespace {

// Distinct knots and their multiplicities of a full vector.
std::pair<std::vector<double>, std::vector<int>> Grouped(const std::vector<double>& knots) {
  std::pair<std::vector<double>, std::vector<int>> runs;
  for (double k : knots) {
    if (!runs.first.empty() && std::fabs(k - runs.first.back()) <= 1e-12 * std::fmax(1.0, std::fabs(k))) {
      ++runs.second.back();
    } else {
      runs.first.push_back(k);
      runs.second.push_back(1);
    }
  }
  return runs;
}

bool Fits(const NurbsNet& net) {
  const auto uCount = static_cast<std::size_t>(net.uCount), vCount = static_cast<std::size_t>(net.vCount);
  return net.uDegree >= 1 && net.vDegree >= 1 && net.uCount > net.uDegree && net.vCount > net.vDegree &&
         net.poles.size() == uCount * vCount && net.weights.size() == net.poles.size() &&
         net.uKnots.size() == uCount + static_cast<std::size_t>(net.uDegree) + 1 &&
         net.vKnots.size() == vCount + static_cast<std::size_t>(net.vDegree) + 1;
}

Handle(Geom_BSplineSurface) SurfaceOf(const NurbsNet& net) {
  TColgp_Array2OfPnt poles(1, net.uCount, 1, net.vCount);
  TColStd_Array2OfReal weights(1, net.uCount, 1, net.vCount);
  for (int i = 0; i < net.uCount; ++i)
    for (int j = 0; j < net.vCount; ++j) {
      const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(net.vCount) + static_cast<std::size_t>(j);
      poles.SetValue(i + 1, j + 1, gp_Pnt(net.poles[at].x, net.poles[at].y, net.poles[at].z));
      weights.SetValue(i + 1, j + 1, net.rational ? net.weights[at] : 1.0);
    }
  const auto arrays = [](const std::vector<double>& full, TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& mults) {
    const auto runs = Grouped(full);
    knots.Resize(1, static_cast<int>(runs.first.size()), false);
    mults.Resize(1, static_cast<int>(runs.first.size()), false);
    for (std::size_t i = 0; i < runs.first.size(); ++i) {
      knots.SetValue(static_cast<int>(i) + 1, runs.first[i]);
      mults.SetValue(static_cast<int>(i) + 1, runs.second[i]);
    }
  };
  TColStd_Array1OfReal uKnots(1, 1), vKnots(1, 1);
  TColStd_Array1OfInteger uMults(1, 1), vMults(1, 1);
  arrays(net.uKnots, uKnots, uMults);
  arrays(net.vKnots, vKnots, vMults);
  if (net.rational) return new Geom_BSplineSurface(poles, weights, uKnots, vKnots, uMults, vMults, net.uDegree, net.vDegree);
  return new Geom_BSplineSurface(poles, uKnots, vKnots, uMults, vMults, net.uDegree, net.vDegree);
}

NurbsNet NetOf(const Geom_BSplineSurface& surface, bool rational) {
  NurbsNet net;
  net.uDegree = surface.UDegree();
  net.vDegree = surface.VDegree();
  net.rational = rational;
  net.uCount = surface.NbUPoles();
  net.vCount = surface.NbVPoles();
  for (int i = 1; i <= net.uCount; ++i)
    for (int j = 1; j <= net.vCount; ++j) {
      const gp_Pnt p = surface.Pole(i, j);
      net.poles.push_back(Pt{p.X(), p.Y(), p.Z()});
      net.weights.push_back(rational ? surface.Weight(i, j) : 1.0);
    }
  for (int i = 1; i <= surface.NbUKnots(); ++i)
    for (int k = 0; k < surface.UMultiplicity(i); ++k) net.uKnots.push_back(surface.UKnot(i));
  for (int i = 1; i <= surface.NbVKnots(); ++i)
    for (int k = 0; k < surface.VMultiplicity(i); ++k) net.vKnots.push_back(surface.VKnot(i));
  return net;
}

}  // namespace

Outcome ReferenceInsertKnot(const NurbsCurve& curve, double t, NurbsCurve& out) {
  const std::string problem = NurbsProblem(curve);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineCurve) spline = detail::SplineOfForm(curve);
    spline->InsertKnot(t, 1, 0.0, true);
    out = detail::FormOfSpline(*spline);
    return {};
  });
}

Outcome ReferenceInsertNetKnot(const NurbsNet& net, int direction, double t, NurbsNet& out) {
  if (!Fits(net) || (direction != 0 && direction != 1)) return Fail(err::BadArgument, "The net is inconsistent.");
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineSurface) surface = SurfaceOf(net);
    if (direction == 0)
      surface->InsertUKnot(t, 1, 0.0, true);
    else
      surface->InsertVKnot(t, 1, 0.0, true);
    out = NetOf(*surface, net.rational);
    return {};
  });
}

Outcome ReferenceElevateNet(const NurbsNet& net, int direction, NurbsNet& out) {
  if (!Fits(net) || (direction != 0 && direction != 1)) return Fail(err::BadArgument, "The net is inconsistent.");
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineSurface) surface = SurfaceOf(net);
    if (direction == 0)
      surface->IncreaseDegree(net.uDegree + 1, net.vDegree);
    else
      surface->IncreaseDegree(net.uDegree, net.vDegree + 1);
    out = NetOf(*surface, net.rational);
    return {};
  });
}

}  // namespace kern
