#pragma once
// The pieces of surface matching that look rather than change: which edge
// an edge curve runs along, the projection of points onto the target's
// edge, the measures of tangent-plane (G1) and curvature (G2) continuity
// across the edge and the checks that find the worst point to refine at.
// Records hold short knot vectors; edge curves are parameter-space curves
// (x is u, y is v).
#include <initializer_list>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbLeastSquares.h"

struct NurbParamPair {
  double u = 0, v = 0;
};

// The result of a continuity check: 1 while the edge does not match yet,
// with the surface parameters to refine at.
struct NurbCheckResult {
  int notMatched = 0;
  NurbParamPair refine;
};

// The inputs of a check or a correction step that stay the same in a run.
struct NurbMatchTarget {
  double projectionTolerance = 0;
  int edge = 0;
  const NurbSurfRec* surface = nullptr;
  const NurbCurveRec* edgeCurve = nullptr;
};

// The edge of the surface nearest the mean of the curve's first and last
// control points, relative to the domain's lengths; a tie picks a v edge.
// 0, or kCannotRefine for a record that does not check.
int NURB_PickEdge(const NurbCurveRec& edgeCurve, const NurbSurfRec& surface, int* edge);
// The centre of the box of both nets' control points, and every point of
// both moved by minus it; NURB_UncentreNets moves every given net back.
Pt3D NURB_CentreNets(NurbSurfRec& a, NurbSurfRec& b);
void NURB_UncentreNets(const Pt3D& centre, std::initializer_list<NurbSurfRec*> nets);

// The cosine of the angle between the unit normals of the target at tuv and
// of the surface at suv, limited to -1 .. 1; 1 when either is degenerate.
int NURB_NormalAngleCos(int edge, const NurbSurfRec& target, NurbParamPair tuv, const NurbSurfRec& surface,
                        NurbParamPair suv, double* value);
// The relative difference of the curvatures of the cross-edge curves of both
// surfaces, 0 when below 5 (1 - cosineTolerance).
int NURB_CurvatureMismatch(double cosineTolerance, int edge, const NurbSurfRec& target, NurbParamPair tuv,
                           const NurbSurfRec& surface, NurbParamPair suv, double* value);
// 1 when the along-edge coordinate lies at least 0.01 from every knot of
// the inserted-knot log (always while no log is open).
int NURB_FarFromInsertedKnots(int edge, NurbParamPair uv);
// Steps *span to the next run end of the domain, wrapping round; 1 when the
// domain has no other span (or none at all). An index outside the domain
// is left as it is.
int NURB_NextRefinableSpan(int* span, const std::vector<int>& flags, int degree, int knotCount);
// For each point the target parameters of its nearest point on the
// target's edge: samples along the edge curve, a coarse and a fine search
// and a bisection below a tenth of the tolerance. 0; 1 when the curve or
// surface cannot be evaluated or memory runs out.
int NURB_ProjectToTarget(double tolerance, const NurbSurfRec& target, const NurbCurveRec& targetEdge,
                         const std::vector<Pt3D>& points, std::vector<NurbParamPair>& out);

// The checks at the middles between consecutive edge parameters, scanned
// forward (direction 1) or backward (-1): G1 against the cosine tolerance,
// G2 against the relative curvature tolerance. 0 with the result; 1 when
// memory runs out or evaluation fails; 2 when no span to refine is found.
int NURB_CheckG1(const NurbMatchTarget& target, double cosineTolerance, const NurbEdgeKnots& record,
                 const NurbSurfRec& working, int direction, NurbCheckResult* result);
int NURB_CheckG2(const NurbMatchTarget& target, double cosineTolerance, double curvatureTolerance,
                 const NurbEdgeKnots& record, const NurbSurfRec& working, int direction, NurbCheckResult* result);

// Status 0 and 4 (taken again off a degenerate point) of
// NURB_SurfaceDerivative both give a usable derivative.
int NURB_UsableDerivative(int edge, const NurbSurfRec& surface, NurbParamPair uv, int uOrder, int vOrder,
                          NurbVec4* out);
// The Cartesian direction of the homogeneous derivative at the homogeneous
// point: (H + D) and H each divided by its weight, their difference.
Pt3D NURB_CartesianDirection(const NurbVec4& point, const NurbVec4& derivative);
