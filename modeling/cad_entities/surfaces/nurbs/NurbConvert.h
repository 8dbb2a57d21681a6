#pragma once
// The working records from and to the entity-level NURBS record of curves
// and curve entities, and the curve entity of a raised degree.
#include "cad_entities/curves/NurbData.h"
#include "cad_entities/surfaces/nurbs/NurbRecords.h"

class EntData;

// The record of the data: form words, degree, rational flag, points,
// weights (1 each when the data has none or is not rational) and knots as
// they are, runs marked with 1e-3. 1, or 0 when the counts do not fit or
// memory runs out (the record is then unchanged).
short NURB_CurveFromData(const NurbData& data, NurbCurveRec& out);
// The curve entity's record, read through its kernel edge trimmed to the
// edge's range. 1, or 0 when the curve has none.
short NURB_CurveFromEntity(EntData* curve, NurbCurveRec& out);
// The inverse copy into a cleared record; the parameter range is the
// domain of the knots. 1, or 0 when the counts do not fit a NurbData.
short NURB_CurveDataFromRec(const NurbCurveRec& record, NurbData* out);
// A new control-point curve entity of the curve raised by one degree, the
// same shape. 1 with it; -1 above degree 21; 0 with null on any other
// failure. The source is never changed.
short NURB_ElevateCurveEntity(EntData* curve, EntData** out);
