#pragma once
// Surfaces in their complete NURBS form, as plain values: faces are made
// from them and read back into them, and the trimming loops of a face are
// read as NURBS curves in its parameter plane. Nothing is handed to the
// modelling library before the form has been checked.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/FaceQueries.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Outcome.h"

namespace kern {

struct NurbsSurface {
  int uDegree = 0, vDegree = 0;
  bool rational = false;
  int uCount = 0, vCount = 0;
  // Row by row: pole (i, j) of u index i and v index j is entry i * vCount + j.
  std::vector<Pt> poles;
  // One per pole; ignored (all 1) unless rational.
  std::vector<double> weights;
  // Full knot vectors: count + degree + 1 values each.
  std::vector<double> uKnots, vKnots;
};

// Why the form cannot make a surface (empty when it can): degrees from 1 to
// the library's highest, at least degree + 1 poles each way, as many poles
// (and weights when rational) as the counts say, full knot vectors that fit
// the counts, finite values, non-decreasing knots repeated at most degree +
// 1 times, positive weights.
std::string NurbsSurfaceProblem(const NurbsSurface& surface);

// A sheet of one face over the whole knot box; bad forms are refused with
// BadArgument and the reason.
Outcome FaceFromNurbs(const NurbsSurface& surface, BodyPtr& out);

// The surface of the face as a B-spline: a spline surface as it is, any
// other surface converted over the face's parameter box (the face and its
// body are not changed). The parameter box of the result is its knot box.
// Placement applied; the surface's own orientation, whatever the face's.
Outcome NurbsOf(const Ref& face, NurbsSurface& out);

// A sheet of one face fitted through a grid of points (row by row, as the
// poles above) within the tolerance. At least 2 x 2 points, as many as the
// counts say, finite values and a positive tolerance.
Outcome FitFace(const std::vector<Pt>& grid, int uCount, int vCount, double tolerance, BodyPtr& out);

// The trimming loops of a face in the parameter plane of the surface that
// NurbsOf gives: one list per loop, the outer loop first, each holding the
// parameter curve of every edge of the loop in loop order, as a curve in the
// plane z = 0 (x = u, y = v) trimmed to the edge and running the way the
// loop runs. Edges without a parameter curve on the face get one projected.
Outcome FaceTrimLoops(const Ref& face, std::vector<std::vector<NurbsCurve>>& out);

// The parameter curve of an edge of the face, as FaceTrimLoops gives it
// (running the way the face's loop uses the edge). BadArgument when the
// edge does not bound the face.
Outcome PcurveOf(const Ref& face, const Ref& edge, NurbsCurve& out);

// Free copies of the edges of every loop of the face, in the order and
// direction of FaceTrimLoops.
Outcome FaceLoopEdges(const Ref& face, std::vector<std::vector<BodyPtr>>& out);

// The piece of the curve between the parameters low and high; with low
// above high the piece runs backwards. BadArgument when the range lies
// outside the curve's own.
Outcome TrimNurbsCurve(const NurbsCurve& curve, double low, double high, NurbsCurve& out);

}  // namespace kern
