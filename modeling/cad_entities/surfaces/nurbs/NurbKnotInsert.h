#pragma once
// Knot insertion into the working records (Boehm's algorithm): the shape
// stays, one more control point per line along the direction. The records
// hold short knot vectors with their runs marked.
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbRecords.h"

// Inserts t once. 0; 1 when t lies outside the domain; 3 when its knot run
// already has the degree's multiplicity; 4 when out of memory; 2 for a
// record that does not check. The curve changes only on 0.
int NURB_CurveInsertKnot(NurbCurveRec& curve, double t);
// Inserts t once into direction 0 (u) or 1 (v). 0; 1 when out of memory;
// 2 when t is outside the domain, already at full multiplicity, or the
// record or direction is bad. The new rows are built beside the old ones:
// on any failure the surface is unchanged.
int NURB_SurfInsertKnot(int direction, NurbSurfRec& surface, double t);
// Knot lines at k/n of the domain (k = 1 .. n - 1) in both directions, so
// that n intervals of equal length meet there; n below 2 inserts none.
// 0, or the status of the first insertion that fails (the surface is then
// unchanged).
int NURB_SurfInsertUniformKnots(NurbSurfRec& surface, int intervals);
// Raises the knot run at the edge's end of the domain to the degree of the
// direction across the edge (v for edges 0 and 1, u for 2 and 3). 0; 1
// when an insertion fails; 2 when no run can be found or the edge is bad.
int NURB_ClampEdge(int edge, NurbSurfRec& surface);

// The log of inserted knots of a matching run: while open, every knot that
// NURB_SurfInsertKnot inserts is appended in order.
void NURB_OpenInsertedKnotLog();
// Hands back the knots logged since the log was opened, and closes it.
std::vector<double> NURB_CloseInsertedKnotLog();
// The knots logged so far; null while no log is open.
const std::vector<double>* NURB_InsertedKnotLog();

// The record side of "Add Knot Surface": a copy of the source with its end
// knots stripped, t inserted in the direction, the end knots restored. 0
// with the result, else the insertion's status (1 or 2); the source never
// changes.
int NURB_AddKnotToSurfRec(const NurbSurfRec& source, int direction, double t, NurbSurfRec& result);
// The same for knot lines at k/n of the domain in both directions (n
// intervals of equal length); n of 0 or below puts one knot line at the
// middle of each direction, n of 1 none.
int NURB_AddUniformKnotsToSurfRec(const NurbSurfRec& source, int intervals, NurbSurfRec& result);
