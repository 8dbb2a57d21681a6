#pragma once
// Interpolation along a surface edge: the Greville abscissae of the edge's
// knot vector, the collocation system there and its solution by Householder
// reflections and back substitution, for several right-hand sides at once.
// Matrices are rows of doubles: entry [j][i] is row j, column i.
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbEval.h"

struct NurbEdgeKnots {
  std::vector<double> knots;
  int degree = 0;
  // Always 0 along an edge.
  int start = 0;
  std::vector<double> parameters;
};

// The knot vector along the edge: u for edges 0 and 1, v for 2 and 3. 0; 1
// when out of memory; 2 for a bad edge.
int NURB_EdgeKnotRecord(int edge, const NurbSurfRec& surface, NurbEdgeKnots& out);
// Parameter i is the average of the degree's knots from start + i: one per
// control point along the edge. 2 (no parameters) for a degree below 1 or
// too few knots, 1 when out of memory, else 0.
int NURB_GrevillePoints(NurbEdgeKnots& record);
// Zero-filled rows x columns matrix, rows x rhsColumns right-hand sides and
// columns x rhsColumns solutions. 0 or 1.
int NURB_AllocSystem(int rows, int columns, int rhsColumns, NurbMatrix& matrix, NurbMatrix& rhs, NurbMatrix& solution);
// Reduces the matrix in place to upper-triangular form and applies the same
// reflections to the right-hand sides. 2 when the sizes do not fit.
int NURB_HouseholderQR(int rows, int columns, NurbMatrix& matrix, NurbMatrix& rhs, int rhsColumns);
// Solves the n x n triangular system for every right-hand-side column. 1
// (singular) when a diagonal entry is below 5e-05 in magnitude; 2
// when the sizes do not fit; else 0.
int NURB_BackSubstitute(int n, const NurbMatrix& triangle, const NurbMatrix& rhs, NurbMatrix& solution, int columns);
