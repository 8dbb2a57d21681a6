#pragma once
// A bevel along an edge that does not lie in a plane whose distance changes
// along it past the centre of a bend: of two triangles through a point of
// the inner face, the one whose long side lies deeper on the line their
// planes share takes the point over (as along a flat edge, where that line
// runs across the edge's plane).
#include <BRepAdaptor_Curve.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <functional>
#include <vector>

#include "kernel/src/SpacePastBend.h"

namespace kern::detail {

// Why such a bevel cannot be made where its distance changes through the
// tightest of a bend (its triangles fold over their neighbours there).
extern const char* const kSpaceBevelFolds;

// The triangles measured at places evenly along the edge's parameter range
// (first, period; round it when closed), interpolated between them (within
// a hundred-millionth of the distance: feet are compared by depth hundreds
// of times for each cut, far too often to measure each on the faces).
class SpaceTriangles {
 public:
  SpaceTriangles(const SpaceBlend& blend, double first, double period, bool closed, int places);
  bool Ok() const { return ok_; }
  // The triangle at the (wrapped) parameter t, measured there when exact.
  bool At(double t, bool exact, SpaceSection& out) const;
  // Half the longest leg of any triangle: how far every section reaches
  // away from the material, alike, so that partners' cut edges end alike.
  double Reach() const { return reach_; }

 private:
  const SpaceBlend& blend_;
  BRepAdaptor_Curve curve_;
  double first_, period_;
  bool closed_, ok_ = false;
  std::vector<gp_Vec> inner_, outer_;
  double reach_ = 0;
};

// How far along the line from q (in the triangle's plane) the triangle's
// long side lies: how deep the triangle reaches on that line.
double DepthOnLine(const SpaceSection& triangle, const gp_Pnt& q, const gp_Vec& line);

// The line two triangles' planes share through a point, oriented from the
// inner face into the first triangle (its limit, towards bendBinormal, where
// the planes are one).
gp_Vec SharedLine(const SpaceSection& own, const SpaceSection& other, const gp_Vec& bendBinormal);

// The law's break within a sample (step) of the middle found of a crease
// where the distance is shallowest (rising on both sides): only there do
// triangles nearby on either side meet at one depth. middle when none.
double MiddleAtBreak(const SpaceBlend& blend, double middle, double step, double from, double to, double period,
                     const std::function<double(double)>& wrap);

}  // namespace kern::detail
