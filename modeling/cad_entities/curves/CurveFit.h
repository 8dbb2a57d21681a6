#pragma once
// The curve fitting engine: a through-points B-spline is fitted to samples
// of a point function t -> point (and tangent), t in 0 .. 1, and refined
// until it stays within a tolerance of the function. Conversions of any
// curve to a B-spline, projections onto planes, planar offsets and joins
// of two curves are fits of this kind.
//
// Every curve a fit makes is regenerated but belongs to no list and no undo
// group: the caller owns it.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class BSplClass;
class EntData;

struct CurveFitParams {
  EntData* entityA = nullptr;
  EntData* entityB = nullptr;
  std::int32_t mode = 0;
  double value1 = 0, value2 = 0, value3 = 0;
  double tolerance = 0.001;
  Pt3D vector1, vector2;
  // 1: after the first fit the end slopes follow the function's tangents.
  std::int16_t setEndSlopes = 0;
};

// 0 when the function has no point at t; else the point (and the tangent,
// when it has one) and 1.
using PointFunction = short (*)(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent);

struct CurveFitRecord {
  std::vector<double> params;
  std::vector<Pt3D> points;
  std::vector<Pt3D> tangents;
  // The fitted curve: null until the first fit, or a seed set beforehand.
  BSplClass* curve = nullptr;
  // Bounds the refinement: at most capacity - 2 samples in all.
  int capacity = 250;
  CurveFitParams* fitParams = nullptr;

  int Count() const { return static_cast<int>(params.size()); }
};

namespace CurveFit {

// Inserts a sample in parameter order (the second sample goes last without
// a comparison); a parameter already present or outside the range is
// dropped. Always 1.
short InsertSample(double t, const Pt3D* point, const Pt3D* tangent, CurveFitRecord* record);
// The point at the end parameter 0 or 1, nudged inwards by a tenth of the
// tolerance after each miss; 200 misses answer 0.
short EvaluateEnd(double t, PointFunction fn, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent);
short SetEndSlopes(BSplClass* curve, const Pt3D* tangents, int count);
short FitByResampling(CurveFitRecord* record, PointFunction fn);
short FitByProbing(CurveFitRecord* record, PointFunction fn);
short TestFit(CurveFitRecord* record, PointFunction fn);
short Resample(int m, CurveFitRecord* record, PointFunction fn);
short Probe(double t, double delta, CurveFitRecord* record, PointFunction fn);
short AddFitPoint(double t, const Pt3D* point, const Pt3D* tangent, CurveFitRecord* record);
// Whether a short search near where a point should lie on the fitted curve
// may settle that it is within the tolerance before the kernel searches the
// whole curve (on unless switched off; the answers are the same).
void SetNearbySearch(bool on);

// The caller's function fitted with tolerance 0.001 and end slopes,
// whatever the block says. 1 and the curve in *out, or 0 (*out untouched).
short FitFunction(CurveFitParams params, PointFunction fn, BSplClass** out);
// The point and tangent of entityA at t.
short CurvePointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent);
// A first curve for kernel curves and control-point B-splines: through the
// feet of their control points on the curve. 1 when made.
short SeedFromNurbs(EntData* curve, BSplClass** out);

}  // namespace CurveFit

// A new B-spline fitted to the curve (a line from its start to its end when
// lineIfStraight is set and the curve is straight). The curve is not
// changed. 1 with the new curve in *out, or 0.
short ApproximateAsBSpline(EntData* curve, EntData** out, short lineIfStraight);
// The same without the line answer; null when no curve could be fitted.
BSplClass* ApproximateCurveAsBSpline(EntData* curve);

// 1 when the curve's points projected onto the plane all lie within 0.001
// of each other in sequence (*out := null then).
short ProjectionCollapses(EntData* curve, const Pt3D* planePoint, const Pt3D* planeNormal, BSplClass** out);
// The curve projected onto the plane (unit normal) by fitting; 0 and *out
// null when the projection collapses.
short ProjectToPlaneFit(EntData* curve, const Pt3D* planePoint, const Pt3D* planeNormal, BSplClass** out);
// The curve offset by the distance in the plane of the normal.
short FitOffsetCurve(EntData* curve, double distance, Pt3D normal, BSplClass** out);
// The curve's companion across the surface: every point of the curve is
// moved onto the surface entity's nearest face, then the distance away
// from there, leaning up from the surface by the angle (degrees; 0 keeps
// to the surface's tangent plane, square across the curve, 90 follows its
// normal). Side 0 goes to the left of the curve seen from the surface's
// du x dv side, any other side to the right. 1 with the new curve in *out.
short OffsetCurveOnSurface(EntData* surface, EntData* curve, double distance, double angle, int side,
                           EntData** out);

// Which ends of the two curves meet: 0 a's end and b's start, 1 both ends,
// 2 both starts, 3 a's start and b's end; 0 also when the nearest pairs tie.
double PairCurveEnds(EntData* a, EntData* b);
// One through-points B-spline through the fit points of two through-points
// B-splines that meet end to end (oriented on copies: the two curves are
// not changed); null otherwise.
BSplClass* JoinBSplinesDirect(EntData* a, EntData* b);
// The two curves joined into one fitted B-spline within the tolerance; the
// curves are not changed. 1 with the new curve in *out, or 0.
short JoinTwoCurves(EntData* a, EntData* b, double tolerance, EntData** out, short smoothOnly);
// A B-spline that stays within 0.005 of every vertex of the polyline and of
// the midpoint before it; null otherwise.
BSplClass* SimplifyPolyline(const Pt3D* points, int count);
