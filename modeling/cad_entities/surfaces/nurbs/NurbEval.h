#pragma once
// Evaluation on the working records (short knot vectors; the domain of a
// direction of degree p with n control points is knot p-1 .. knot n-1):
// spans, basis functions, points and derivatives of curves and surfaces,
// rational or not, points along a surface's edges, and the small vector
// helpers of the matching code. Results in homogeneous form are four doubles
// (w x, w y, w z, w).
#include <array>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbRecords.h"

using NurbVec4 = std::array<double, 4>;
using NurbMatrix = std::vector<std::vector<double>>;

// Edges of a surface: 0 v at its minimum, 1 v at its maximum, 2 u at its
// minimum, 3 u at its maximum.
inline constexpr int kNurbEdgeCount = 4;

// The span index a (the last knot of its run with knot[a] <= t, between
// p-1 and n-2), so that a parameter at the end of the domain falls in the
// last non-empty span. *outside is 1 before the domain's first run end or
// after knot n-1. -1 (outside 1) when the knots and flags do not fit p and n.
int NURB_FindSpan(double t, const std::vector<double>& knots, const std::vector<int>& flags, int p, int n,
                  int* outside);
// 1 when t is outside the domain (or the curve does not check); else 0 with
// the span and the multiplicity of the knot run at t (0 unless t lies within
// 10 tolerances of knot[span]).
int NURB_SpanAndMultiplicity(const NurbCurveRec& curve, double t, int* span, int* multiplicity);
// Basis function i of degree p at t (it lives on knots i-1 .. i+p); for i
// equal to the last index the right end of its support is closed, with a
// slack of 5e-6. 0 for an index or degree outside the knots.
double NURB_Basis(int p, const std::vector<double>& knots, int i, double t, int lastIndex);
// Entry [j][i] is basis i at parameter j, for k parameters and k basis
// functions. kCannotRefine when k does not fit the knots.
int NURB_CollocationMatrix(const std::vector<double>& parameters, const std::vector<double>& knots, int p,
                           NurbMatrix& out);

// The curve's point (Cartesian) and weight (1 for a polynomial curve) at t.
int NURB_CurvePoint(const NurbCurveRec& curve, double t, Pt3D* point, double* weight);
// The same on n points and weights that fit the knots and flags (checked
// by the caller).
int NURB_CurvePoint(int rational, int p, int n, const Pt3D* points, const double* weights,
                    const std::vector<double>& knots, const std::vector<int>& flags, double t, Pt3D* point,
                    double* weight);
// The derivative of order k of the homogeneous curve at t, from the p + 1
// control points of the span; weighted set means the points are already
// multiplied by their weights. Zero when k exceeds p.
int NURB_CurveDerivative(int k, int span, int p, bool weighted, const Pt3D* points, const double* weights,
                         const std::vector<double>& knots, double t, NurbVec4* out);
int NURB_SurfacePoint(const NurbSurfRec& surface, double u, double v, Pt3D* point, double* weight);
// The mixed derivative of the homogeneous surface. A derivative along one
// direction whose three weighted components all vanish (a collapsed
// neighbour edge) is taken again once, a quarter span along the edge inside
// the domain, and answers kDegenerate.
int NURB_SurfaceDerivative(int edge, const NurbSurfRec& surface, double u, double v, int uOrder, int vOrder,
                           NurbVec4* out);
// The surface parameters of parameter t along the edge.
void NURB_EdgeParam(int edge, double t, const NurbSurfRec& surface, double* u, double* v);
int NURB_EdgePoints(const std::vector<double>& parameters, int edge, const NurbSurfRec& surface,
                    std::vector<Pt3D>& points);

Pt3D NURB_Cross(const Pt3D& a, const Pt3D& b);
double NURB_Distance(const Pt3D& a, const Pt3D& b);
double NURB_Length3(const Pt3D& a);
// Divided by the length, or by the tolerance when the length is below it.
Pt3D NURB_Normalize3(const Pt3D& a);
// The least-squares combination alpha A + beta B nearest to C.
NurbVec4 NURB_FitTwoVectors(const NurbVec4& a, const NurbVec4& b, const NurbVec4& c, double* alpha, double* beta);
