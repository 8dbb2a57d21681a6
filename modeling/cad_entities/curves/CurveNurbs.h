#pragma once
// NURBS records and kernel edges: a record is checked before the kernel
// sees it, and a curve's edge is read back into a record.
#include <string>

#include "cad_entities/curves/NurbData.h"
#include "kernel/Body.h"

class EntData;
class Xform3D;

// Why the record cannot make a curve (its own check, then the kernel's);
// empty when it can.
std::string NurbDataProblem(const NurbData& record);

// A free edge of the record's curve; 0 (nothing made) for an inconsistent
// record, with the reason in *why when given.
short MakeNurbDataEdge(const NurbData& record, kern::BodyPtr& out, std::string* why = nullptr);

// Fills the record from the curve's kernel edge: degree, rational flag,
// control points and weights (all 1 for a polynomial curve), knots. With
// trimmed 1 the parameter range is the smallest and the largest knot, else
// the edge's own 0 .. 1. 1 done; 0 (record left cleared) when the curve has
// no edge.
short CurveEntityToNurbData(EntData* curve, NurbData* out, short trimmed);

// The curve's edge made anew from its B-spline form with every control
// point transformed (any affine transform, non-uniform scales and shears
// too), and bound to the curve in place of the old edge. 1 done; 0 when the
// curve holds no bound edge (curves of other kinds make theirs from their
// own data) or the transformed form makes none (the old edge stays).
short TransformSplineEdge(EntData* curve, const Xform3D* xform);
