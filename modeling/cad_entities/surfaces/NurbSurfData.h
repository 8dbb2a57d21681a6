#pragma once
// The program's NURBS surface record: control net, weights and knots with
// the counts they were given with, its hand-over to and from the kernel's
// form, the normalised form of trimmed-surface export and a text dump.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/NurbsSurface.h"
#include "math/pt3d.h"

struct NurbSurfData {
  int dimension = 3;
  std::int16_t rationalU = 0, rationalV = 0;
  int countU = 0, countV = 0;
  // Carried for the record's readers; the kernel's form needs neither.
  std::int16_t formU = 0, formV = 0, poleU = 0, poleV = 0;
  std::int16_t degreeU = 0, degreeV = 0;
  int knotCountU = 0, knotCountV = 0;
  // countU x countV entries each, row by row: (i, j) is entry i * countV + j.
  std::vector<double> weights;
  std::vector<Pt3D> controlPoints;
  // Either full vectors (count + degree + 1 knots) or short ones without the
  // outermost knot at each end (count + degree - 1).
  std::vector<double> knotsU, knotsV;

  bool Rational() const { return rationalU != 0 || rationalV != 0; }
  void Free() { *this = NurbSurfData{}; }
  // Why the counts do not fit the arrays and each other; empty when they
  // do. The kernel's own checks come after this one.
  std::string Problem() const;
  // The record with full knot vectors (short ones extended by their ends).
  NurbSurfData WithFullKnots() const;
};

// The kernel's form of a record that passed Problem.
kern::NurbsSurface KernelNurbs(const NurbSurfData& record);
// The record of a kernel form: full knots, weights 1 where it has none.
NurbSurfData NurbSurfFromKernel(const kern::NurbsSurface& surface);

// Where a point (u, v) of the surface's parameter plane falls in the unit
// square of the normalised record: shift + scale * (value - low).
struct UnitSquareMap {
  double uLow = 0, vLow = 0;
  double uScale = 1, vScale = 1;
  double shift = 0;
  Pt3D Apply(double u, double v) const { return {shift + uScale * (u - uLow), shift + vScale * (v - vLow), 0}; }
};

// The record in normalised form: knots mapped into 0 .. 1, control points of
// a rational surface multiplied by their weights. A plane's 2 x 2 net (planar
// set) is made square and enlarged so that the face's own parameter box
// lies between 0.1 and 0.9 in its larger direction. The map tells where the
// surface's parameters land, for the face's trimming curves.
UnitSquareMap NormaliseNurbSurf(NurbSurfData& record, bool planar);

// Makes the 2 x 2 net P0, P1, P2, P3 (record order) square on its longer
// side and moves every corner out by an eighth of the side along both edge
// directions, so that the old patch spans 0.1 .. 0.9 of the new one.
void ExpandPlanarControlNet(Pt3D net[4]);

// The degrees, knot vectors, counts and weights as text, one value a line
// (the control points are not written); numbers in the C form whatever the
// locale, lines ended by LF.
std::string NurbSurfDumpText(const NurbSurfData& record);
