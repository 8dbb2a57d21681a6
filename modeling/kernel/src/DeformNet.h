#pragma once
// The pieces of a thin-plate deformation shared by one face and by a face
// with its neighbours: the control net whose pole displacements are the
// unknowns, its stiffness, and the spline copy of the body worked on.
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <gp_Dir.hxx>

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "kernel/Body.h"
#include "kernel/DeformFace.h"
#include "kernel/Outcome.h"
#include "kernel/src/BodyData.h"

namespace kern::detail {

// The basis functions of one direction that do not vanish at a parameter,
// with their first and second derivatives.
struct Basis1D {
  int first = 0;  // 0-based pole of the first of them
  std::vector<double> d0, d1, d2;
};

Basis1D EvaluateBasis(int degree, const TColStd_Array1OfReal& flatKnots, double t);

// The poles of a surface as unknowns, numbered along v first.
class ControlNet {
 public:
  explicit ControlNet(Handle(Geom_BSplineSurface) surface);

  int Count() const { return nu_ * nv_; }
  int UPoles() const { return nu_; }
  int VPoles() const { return nv_; }
  std::size_t Band() const {
    return static_cast<std::size_t>(surface_->UDegree() * nv_ + surface_->VDegree());
  }
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i * nv_ + j); }
  const Handle(Geom_BSplineSurface)& Surface() const { return surface_; }

  // The (rational) basis functions that do not vanish at (u, v): the pole
  // index and the value, which sum to 1.
  std::vector<std::pair<std::size_t, double>> At(double u, double v) const;

  // The same with the derivatives of each along u and v, in the surface's
  // own parameters.
  struct Gradient {
    std::size_t index;
    double value, du, dv;
  };
  std::vector<Gradient> GradientsAt(double u, double v) const;

  // Calls back at every quadrature point of the surface's spans with the
  // basis functions of that point: their index and their value and
  // derivatives along u and v (x, y) in the surface's parameters scaled to
  // run 0 to 1, the point's weight in that unit square and its unit normal.
  // Measured so, a face deforms alike whatever its size.
  struct Local {
    std::size_t index;
    double value, x, y, xx, xy, yy;
  };
  void ForEachPoint(const std::function<void(const std::vector<Local>&, double, const gp_Dir&)>& visit) const;

 private:
  Handle(Geom_BSplineSurface) surface_;
  int nu_, nv_;
  TColStd_Array1OfReal flatU_, flatV_;
};

// The stiffness between two basis functions at one point.
double Stiffness(const ControlNet::Local& a, const ControlNet::Local& b, double alpha, double beta);

// The energy of a displacement (x, y, z of every pole in turn) over the net.
// The net's poles are numbered from offset in d.
double EnergyOf(const ControlNet& net, const std::array<std::vector<double>, 3>& d, std::size_t offset, double alpha,
                double beta);

// The surface as a spline of degree 3 or more each way, split into at
// least the given parts; its parameters stay those of the surface. Null
// when it is no spline or cannot be raised.
Handle(Geom_BSplineSurface) RefinedSurface(const Handle(Geom_Surface)& surface, int parts);

// A copy of the body, unplaced, whose faces are all splines, carrying the
// body's attributes: the shape to deform in place. NotDone when the body
// cannot be turned into splines.
Outcome SplineCopy(const BodyData& source, BodyPtr& out);

// BadArgument for settings out of range.
Outcome CheckDeformSettings(const DeformSettings& settings);

}  // namespace kern::detail
