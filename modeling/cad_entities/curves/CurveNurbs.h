#pragma once
// NURBS records and kernel edges: a record is checked before the kernel
// sees it, and a curve's edge is read back into a record.
#include <string>

#include "cad_entities/curves/NurbData.h"
#include "kernel/Body.h"

class EntData;
class Xform3D;
class zolList;

// Why the record cannot make a curve (its own check, then the kernel's);
// empty when it can.
std::string NurbDataProblem(const NurbData& record);

// A free edge of the record's curve; 0 (nothing made) for an inconsistent
// record, with the reason in *why when given.
short MakeNurbDataEdge(const NurbData& record, kern::BodyPtr& out, std::string* why = nullptr);

// Fills the record from the curve's kernel edge, made on demand, as a
// B-spline over the edge's part of its curve running along the edge:
// degree, rational flag, control points and weights (all 1 for a polynomial
// curve), knots. With trimmed 1 the parameter range is the first and the
// last knot, else the edge's working range (kern::EdgeWorkingRange). The
// user's interrupt and the busy indicator are held off for the call. 1
// done; 0 (record left cleared) when the curve has no edge or the kernel
// gives no B-spline.
short CurveEntityToNurbData(EntData* curve, NurbData* out, short trimmed);
// The same B-spline as value lists: degree, rational flag and new lists of
// control points (Pt3D), weights (double, rational curves only; else the
// out is left alone) and knots (double), which the caller deletes. 1 done;
// 0 at once when an out pointer is null; 0 with the outs cleared (lists
// null, degree and flag 0) when the curve has no edge or no B-spline.
short CurveEntityToSplineLists(EntData* curve, short* degree, short* rational, zolList** controlPoints,
                               zolList** weights, zolList** knots);
// 1 and the degree when the curve's edge is neither straight nor an ellipse
// (its curve is a spline of the kernel); else 0 and degree 0.
short GetCurveEntityDegree(EntData* curve, short* degree);

// The curve's edge made anew from its B-spline form with every control
// point transformed (any affine transform, non-uniform scales and shears
// too), and bound to the curve in place of the old edge. 1 done; 0 when the
// curve holds no bound edge (curves of other kinds make theirs from their
// own data) or the transformed form makes none (the old edge stays).
short TransformSplineEdge(EntData* curve, const Xform3D* xform);
