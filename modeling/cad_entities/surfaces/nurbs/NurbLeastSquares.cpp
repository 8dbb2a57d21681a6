/*
 * Prepares and solves the linear systems that tie control points to values at chosen parameters
 * along an edge. NURB_EdgeKnotRecord supplies the knots, NURB_GrevillePoints turns them into
 * parameters, and NURB_AllocSystem sizes matrices for the caller to fill. NURB_HouseholderQR must
 * run before NURB_BackSubstitute, which reads only the upper triangle.
 */
#include "cad_entities/surfaces/nurbs/NurbLeastSquares.h"

#include <cmath>
#include <new>

namespace {

// The matrix may be larger than asked for. Rows are separate vectors, so the length of each needed
// one is checked.
bool Fits(const NurbMatrix& m, int rows, int columns) {
  if (rows < 0 || columns < 0 || static_cast<int>(m.size()) < rows) return false;
  for (int j = 0; j < rows; ++j)
    if (static_cast<int>(m[static_cast<std::size_t>(j)].size()) < columns) return false;
  return true;
}

}  // namespace

int NURB_EdgeKnotRecord(int edge, const NurbSurfRec& surface, NurbEdgeKnots& out) {
  if (edge < 0 || edge >= kNurbEdgeCount) return NurbStatus::kCannotRefine;
  // This is the direction along the edge, the opposite of the one NURB_ClampEdge refines.
  const NurbKnotDir& dir = edge < 2 ? surface.u : surface.v;
  try {
    NurbEdgeKnots record;
    record.knots = dir.knots;
    record.degree = dir.degree;
    out = std::move(record);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_GrevillePoints(NurbEdgeKnots& record) {
  record.parameters.clear();
  const int m = static_cast<int>(record.knots.size());
  const int p = record.degree;
  // A short vector for n control points has m = n+p-1 knots, so the first form gives n. For p=2
  // and {0,0,1,1} the three averages are 0, 0.5 and 1.
  const int count = record.start == 0 ? m - p + 1 : m - p - 1;
  if (p < 1 || record.start < 0 || count < 1 || record.start + count - 1 + p - 1 >= m) return NurbStatus::kCannotRefine;
  try {
    std::vector<double> parameters(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      double sum = 0;
      for (int k = 0; k < p; ++k) sum += record.knots[static_cast<std::size_t>(record.start + i + k)];
      parameters[static_cast<std::size_t>(i)] = sum / p;
    }
    record.parameters.swap(parameters);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_AllocSystem(int rows, int columns, int rhsColumns, NurbMatrix& matrix, NurbMatrix& rhs, NurbMatrix& solution) {
  if (rows < 0 || columns < 0 || rhsColumns < 0) return NurbStatus::kCannotRefine;
  try {
    NurbMatrix a(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(columns)));
    NurbMatrix b(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(rhsColumns)));
    NurbMatrix x(static_cast<std::size_t>(columns), std::vector<double>(static_cast<std::size_t>(rhsColumns)));
    matrix.swap(a);
    rhs.swap(b);
    solution.swap(x);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_HouseholderQR(int rows, int columns, NurbMatrix& a, NurbMatrix& b, int rhsColumns) {
  if (columns > rows || !Fits(a, rows, columns) || !Fits(b, rows, rhsColumns)) return NurbStatus::kCannotRefine;
  const auto at = [](NurbMatrix& m, int j, int i) -> double& {
    return m[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
  };
  for (int i = 0; i < columns; ++i) {
    double s = 0;
    for (int j = i; j < rows; ++j)
      if (std::fabs(at(a, j, i)) > 5e-7) s += at(a, j, i) * at(a, j, i);
    const double diagonal = at(a, i, i);
    // The sign is opposite to the diagonal's, so diagonal - d adds magnitudes and loses no digits
    // to cancellation.
    const double d = diagonal >= 0 ? -std::sqrt(s) : std::sqrt(s);
    // This is half the squared length of the reflection vector. Column (3,4) gives s=25, d=-5,
    // h=40 and vector (8,4), and ends as (-5,0).
    double h = s - d * diagonal;
    // A column of zeros gives h=0; the floor avoids dividing by it, and the zero diagonal left
    // behind makes NURB_BackSubstitute report a singular system.
    if (std::fabs(h) < 5e-6) h = 5e-6;
    // Column i now holds the reflection vector that reflect reads, so d and the zeros may be
    // stored only after the other columns and right-hand sides are done.
    at(a, i, i) = diagonal - d;
    const auto reflect = [&](NurbMatrix& m, int column) {
      double t = 0;
      for (int j = i; j < rows; ++j) t += at(a, j, i) * at(m, j, column);
      const double f = t / h;
      for (int j = i; j < rows; ++j) at(m, j, column) -= f * at(a, j, i);
    };
    for (int k = i + 1; k < columns; ++k) reflect(a, k);
    for (int k = 0; k < rhsColumns; ++k) reflect(b, k);
    at(a, i, i) = d;
    for (int j = i + 1; j < rows; ++j) at(a, j, i) = 0;
  }
  return NurbStatus::kOk;
}

int NURB_BackSubstitute(int n, const NurbMatrix& r, const NurbMatrix& b, NurbMatrix& x, int columns) {
  if (n < 1 || !Fits(r, n, n) || !Fits(b, n, columns) || !Fits(x, n, columns)) return NurbStatus::kCannotRefine;
  const auto at = [](const NurbMatrix& m, int j, int i) {
    return m[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
  };
  // Only the last diagonal entry can vanish in a system the reflections
  // reduced; the others are checked so that no division is by zero.
  for (int j = n - 1; j >= 0; --j)
    if (std::fabs(at(r, j, j)) < kNurbTolerance) return 1;
  // Row j needs the unknowns after it, hence bottom up: rows (2,1) and (0,4) with right sides 4
  // and 8 give 2 for the last unknown, then (4-2)/2 = 1.
  for (int c = 0; c < columns; ++c)
    for (int j = n - 1; j >= 0; --j) {
      double sum = at(b, j, c);
      for (int k = j + 1; k < n; ++k) sum -= at(r, j, k) * x[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
      x[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] = sum / at(r, j, j);
    }
  return NurbStatus::kOk;
}
