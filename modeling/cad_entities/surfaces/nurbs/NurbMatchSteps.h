#pragma once
// The correction steps of surface matching: at the Greville parameters
// along the matched edge the G1 step rewrites the second row of control
// points (counted from the edge) so that the cross-edge derivative lies in
// the target's tangent plane, the G2 step the third row so that the second
// cross-edge derivative is the target's in the same direction. The edge row
// never moves. Rows are homogeneous (w x, w y, w z, w) in along-edge order.
#include <array>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbMatchChecks.h"

using NurbRow = std::vector<NurbVec4>;

// Row 0 (the edge) and, when asked, row 1 of the surface at the edge. 0, or
// kCannotRefine for a bad edge or a surface too thin for the rows.
int NURB_EdgeRows(bool withSecondRow, int edge, const NurbSurfRec& surface, std::array<NurbRow, 3>& rows);
// The cross derivative's projection onto the target's tangent plane, as a
// combination of the target's own derivatives.
NurbVec4 NURB_G1Tangent(const NurbVec4& point, const NurbVec4& targetU, const NurbVec4& targetV,
                        const NurbVec4& cross);
// Row 1 from row 0 and the solved derivatives; row 2 from rows 0 and 1 and
// the solved second derivatives (nothing when the degree across is below 2).
void NURB_SetRowG1(int edge, const NurbSurfRec& surface, const std::vector<NurbVec4>& solved,
                   std::array<NurbRow, 3>& rows);
void NURB_SetRowG2(int edge, const NurbSurfRec& surface, const std::vector<NurbVec4>& solved,
                   std::array<NurbRow, 3>& rows);
// Writes row 1 or 2 back as points and weights (the surface turns rational
// when the target is). 0; 1 when the row does not fit the surface; 2 when a
// weight was below the tolerance (written as it) or negative.
int NURB_WriteRow(int edge, int rowNumber, NurbSurfRec& surface, const NurbRow& row, int targetRational);

// One step on the working surface. The parameter record is rebuilt from the
// surface unless it is the first iteration. 0; 1 out of memory, failed
// evaluation or projection; 2 no parameters; 3 singular system; 4 a
// degenerate or negative weight was written.
int NURB_StepG1(const NurbMatchTarget& target, bool firstIteration, NurbEdgeKnots& record, NurbSurfRec& working);
int NURB_StepG2(const NurbMatchTarget& target, int iteration, NurbEdgeKnots& record, NurbSurfRec& working);

// The edge parameter record of the surface: knots along the edge and their
// Greville abscissae. 0, or the status of the failing part.
int NURB_EdgeParameters(int edge, const NurbSurfRec& surface, NurbEdgeKnots& record);
