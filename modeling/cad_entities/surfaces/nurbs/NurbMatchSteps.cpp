/*
 * Moves the control rows next to the matched edge so that the cross-edge derivatives of the
 * working surface follow the target. A step works out the wanted derivative at each edge
 * parameter, solves for the control vectors that interpolate these along the edge, and turns them
 * into a new row through the end-derivative formulas of B-splines. The G1 step rewrites row 1, the
 * G2 step row 2, and the G2 step builds on row 1 as it stands. Row 0, the edge itself, is read but
 * not written by either step, and rows are handled in homogeneous form until they are stored.
 */
#include "cad_entities/surfaces/nurbs/NurbMatchSteps.h"

#include <cmath>
#include <functional>
#include <new>

namespace {

constexpr int kComponents = 4;

int AlongCount(int edge, const NurbSurfRec& s) { return edge < 2 ? s.UCount() : s.VCount(); }
int CrossCount(int edge, const NurbSurfRec& s) { return edge < 2 ? s.VCount() : s.UCount(); }
const NurbKnotDir& CrossDir(int edge, const NurbSurfRec& s) { return edge < 2 ? s.v : s.u; }

// The (u index, v index) of along-edge index i in row r.
void Place(int edge, const NurbSurfRec& s, int i, int r, std::size_t* ui, std::size_t* vi) {
  // Rows are counted inward from the edge, so the high edges 1 and 3 count down: on edge 1 with 6
  // points in v, row 1 is v index 4.
  int a = i, b = r;
  switch (edge) {
    case 0: break;
    case 1: b = s.VCount() - 1 - r; break;
    case 2: a = r, b = i; break;
    default: a = s.UCount() - 1 - r, b = i; break;
  }
  *ui = static_cast<std::size_t>(a);
  *vi = static_cast<std::size_t>(b);
}

// What a step wants at one parameter, from the target's parameters there
// and the working surface's on its edge.
using Wanted = std::function<int(NurbParamPair tuv, NurbParamPair suv, NurbVec4* out)>;

// The common part of both steps: the parameters, the wanted vectors at
// them, and the control vectors that interpolate those along the edge.
int SolveAlongEdge(const NurbMatchTarget& target, bool rebuild, NurbEdgeKnots& record, const NurbSurfRec& working,
                   const Wanted& wanted, std::vector<NurbVec4>& solved) {
  const int edge = target.edge;
  // Without a rebuild the caller's record is used as it is and must belong to the current knots.
  // After a knot insertion it has to be rebuilt, or the count test below fails.
  if (rebuild)
    if (int status = NURB_EdgeParameters(edge, working, record)) return status;
  const int k = static_cast<int>(record.parameters.size());
  // One parameter for each control point along the edge makes the system square.
  if (k < 1 || k != AlongCount(edge, working)) return NurbStatus::kCannotRefine;
  std::vector<Pt3D> points;
  std::vector<NurbParamPair> onTarget;
  if (NURB_EdgePoints(record.parameters, edge, working, points) ||
      NURB_ProjectToTarget(target.projectionTolerance, *target.surface, *target.edgeCurve, points, onTarget))
    return NurbStatus::kNoMemory;
  // Row j of the system asks that the solved curve take the wanted vector at parameter j. The four
  // homogeneous components are four right-hand sides of one factorisation.
  NurbMatrix matrix, rhs, solution;
  if (NURB_AllocSystem(k, k, kComponents, matrix, rhs, solution)) return NurbStatus::kNoMemory;
  for (int j = 0; j < k; ++j) {
    NurbParamPair suv;
    NURB_EdgeParam(edge, record.parameters[static_cast<std::size_t>(j)], working, &suv.u, &suv.v);
    NurbVec4 vector{};
    // A derivative that cannot be evaluated is reported with the same status as a failed
    // allocation.
    if (wanted(onTarget[static_cast<std::size_t>(j)], suv, &vector)) return NurbStatus::kNoMemory;
    for (int c = 0; c < kComponents; ++c) rhs[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] = vector[c];
  }
  if (NURB_CollocationMatrix(record.parameters, record.knots, record.degree, matrix)) return NurbStatus::kCannotRefine;
  // The factorisation must come first: the back substitution works on the triangular form it
  // leaves in the matrix and on the transformed right-hand sides.
  if (NURB_HouseholderQR(k, k, matrix, rhs, kComponents)) return NurbStatus::kCannotRefine;
  if (NURB_BackSubstitute(k, matrix, rhs, solution, kComponents)) return NurbStatus::kFullMultiplicity;
  solved.assign(static_cast<std::size_t>(k), NurbVec4{});
  for (int j = 0; j < k; ++j)
    for (int c = 0; c < kComponents; ++c)
      solved[static_cast<std::size_t>(j)][c] = solution[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)];
  return NurbStatus::kOk;
}

// Result 2 of the write means that the row has been stored but holds a questionable weight, so
// kDegenerate comes back with the surface already changed.
int Finish(int edge, int rowNumber, NurbSurfRec& working, const NurbRow& row, int targetRational) {
  const int written = NURB_WriteRow(edge, rowNumber, working, row, targetRational);
  if (written == 1) return NurbStatus::kCannotRefine;
  return written == 2 ? NurbStatus::kDegenerate : NurbStatus::kOk;
}

// Must pass before a step starts, since the steps dereference both pointers without further tests.
bool Usable(const NurbMatchTarget& target, const NurbSurfRec& working) {
  return target.surface && target.edgeCurve && target.edge >= 0 && target.edge < kNurbEdgeCount &&
         NURB_CheckSurface(working) == NurbStatus::kOk;
}

}  // namespace

// The Greville points give one parameter for each control point along the edge, as SolveAlongEdge
// requires.
int NURB_EdgeParameters(int edge, const NurbSurfRec& surface, NurbEdgeKnots& record) {
  if (int status = NURB_EdgeKnotRecord(edge, surface, record)) return status;
  return NURB_GrevillePoints(record);
}

int NURB_EdgeRows(bool withSecondRow, int edge, const NurbSurfRec& surface, std::array<NurbRow, 3>& rows) {
  if (edge < 0 || edge >= kNurbEdgeCount || NURB_CheckSurface(surface)) return NurbStatus::kCannotRefine;
  const int count = AlongCount(edge, surface);
  const int wanted = withSecondRow ? 2 : 1;
  if (CrossCount(edge, surface) < wanted) return NurbStatus::kCannotRefine;
  try {
    for (int r = 0; r < wanted; ++r) {
      NurbRow row(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        std::size_t ui = 0, vi = 0;
        Place(edge, surface, i, r, &ui, &vi);
        const Pt3D& p = surface.rows[ui][vi];
        const double w = surface.rational ? surface.weightRows[ui][vi] : 1.0;
        // Homogeneous form: the point (2, 0, 0) with weight 0.5 becomes (1, 0, 0, 0.5). For a
        // non-rational surface the weight is taken as 1 without reading weightRows.
        row[static_cast<std::size_t>(i)] = {p.x * w, p.y * w, p.z * w, w};
      }
      rows[static_cast<std::size_t>(r)].swap(row);
    }
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

// Gives a vector in the target's tangent plane that follows the working surface's present cross
// derivative. The coefficients are fitted to Cartesian directions, where the weights have no part,
// and then applied to the homogeneous derivatives, so the result carries a weight component of its
// own.
NurbVec4 NURB_G1Tangent(const NurbVec4& point, const NurbVec4& targetU, const NurbVec4& targetV,
                        const NurbVec4& cross) {
  const auto direction = [&](const NurbVec4& d) {
    const Pt3D c = NURB_CartesianDirection(point, d);
    return NurbVec4{c.x, c.y, c.z, 0};
  };
  double alpha = 0, beta = 0;
  NURB_FitTwoVectors(direction(targetU), direction(targetV), direction(cross), &alpha, &beta);
  NurbVec4 out{};
  for (int c = 0; c < kComponents; ++c) out[c] = alpha * targetU[c] + beta * targetV[c];
  return out;
}

void NURB_SetRowG1(int edge, const NurbSurfRec& surface, const std::vector<NurbVec4>& solved,
                   std::array<NurbRow, 3>& rows) {
  const NurbKnotDir& dir = CrossDir(edge, surface);
  const int q = dir.degree, n = CrossCount(edge, surface);
  const auto K = [&](int i) { return dir.knots[static_cast<std::size_t>(i)]; };
  const bool low = edge == 0 || edge == 2;
  // Inverts the end derivative D = (P1 - P0) / s. A cubic with the short knots 0 0 0 1 1 1 has s =
  // 1/3 at both ends, so a wanted derivative of length 3 puts row 1 one unit from row 0.
  const double s = low ? (K(q) - K(0)) / q : (K(q + n - 2) - K(n - 2)) / q;
  // At the high end the derivative points out of the surface while row 1 lies inside, hence the
  // minus sign.
  const double sign = low ? 1.0 : -1.0;
  rows[1].resize(rows[0].size());
  for (std::size_t i = 0; i < rows[0].size() && i < solved.size(); ++i)
    for (int c = 0; c < kComponents; ++c) rows[1][i][c] = rows[0][i][c] + sign * s * solved[i][c];
}

void NURB_SetRowG2(int edge, const NurbSurfRec& surface, const std::vector<NurbVec4>& solved,
                   std::array<NurbRow, 3>& rows) {
  const NurbKnotDir& dir = CrossDir(edge, surface);
  const int q = dir.degree, n = CrossCount(edge, surface);
  // Degree 1 has no second derivative to set, and q - 1 would be a zero divisor below.
  if (q < 2) return;
  const auto K = [&](int i) { return dir.knots[static_cast<std::size_t>(i)]; };
  const auto guarded = [](double d) { return std::fabs(d) < kNurbTolerance ? kNurbTolerance : d; };
  double ratio = 0, scale = 0;
  if (edge == 0 || edge == 2) {
    // From the second derivative at the end, D2 = ((P2 - P1) / e - (P1 - P0) / f) / g, solved for
    // P2. For a cubic with short knots 0 0 0 1 1 1, g = 1/2 and e = f = 1/3, so the ratio is 1 and
    // the scale 1/6: P2 = 2 P1 - P0 + D2 / 6.
    const double g = (K(q) - K(1)) / (q - 1), f = guarded((K(q) - K(0)) / q), e = (K(q + 1) - K(1)) / q;
    ratio = e / f;
    scale = g * e;
  } else {
    // The mirrored case: here e belongs to the outer pair of rows and f to the inner one, so the
    // ratio is turned over. A second derivative keeps its sign when the direction is reversed, so
    // no sign is needed as in the G1 row.
    const double t = K(q + n - 3), o = K(n - 2);
    const double g = (t - o) / (q - 1), f = (t - K(n - 3)) / q, e = guarded((K(q + n - 2) - o) / q);
    ratio = f / e;
    scale = f * g;
  }
  rows[2].resize(rows[0].size());
  for (std::size_t i = 0; i < rows[0].size() && i < rows[1].size() && i < solved.size(); ++i)
    for (int c = 0; c < kComponents; ++c)
      rows[2][i][c] = rows[1][i][c] + (rows[1][i][c] - rows[0][i][c]) * ratio + scale * solved[i][c];
}

int NURB_WriteRow(int edge, int rowNumber, NurbSurfRec& surface, const NurbRow& row, int targetRational) {
  if (edge < 0 || edge >= kNurbEdgeCount || NURB_CheckSurface(surface)) return 1;
  const int count = AlongCount(edge, surface);
  if (static_cast<int>(row.size()) != count || rowNumber < 0 || rowNumber >= CrossCount(edge, surface)) return 1;
  // A rational target makes the working surface rational, because the new row's weights then
  // matter. From here on the weights of the other rows are read from weightRows as well, so these
  // must already hold valid values.
  if (!surface.rational && targetRational) surface.rational = 1;
  bool flagged = false;
  for (int i = 0; i < count; ++i) {
    const NurbVec4& h = row[static_cast<std::size_t>(i)];
    double w = h[3];
    // A weight near zero is raised to the tolerance so that the point can be stored. A clearly
    // negative weight is kept; both cases are flagged, and the whole row is still written.
    if (std::fabs(w) < kNurbTolerance) {
      w = kNurbTolerance;
      flagged = true;
    } else if (w <= -kNurbTolerance) {
      flagged = true;
    }
    std::size_t ui = 0, vi = 0;
    Place(edge, surface, i, rowNumber, &ui, &vi);
    surface.rows[ui][vi] = {h[0] / w, h[1] / w, h[2] / w};
    // Written for non-rational surfaces too, so weightRows must have the same shape as rows.
    surface.weightRows[ui][vi] = surface.rational ? w : 1.0;
  }
  return flagged ? 2 : 0;
}

// On the first iteration the caller's record is used as given; later ones rebuild it from the
// working surface's current knots.
int NURB_StepG1(const NurbMatchTarget& target, bool firstIteration, NurbEdgeKnots& record, NurbSurfRec& working) {
  if (!Usable(target, working)) return NurbStatus::kCannotRefine;
  const int edge = target.edge;
  const Wanted wanted = [&](NurbParamPair tuv, NurbParamPair suv, NurbVec4* out) {
    NurbVec4 tu{}, tv{}, p{}, d{};
    if (NURB_UsableDerivative(edge, *target.surface, tuv, 0, 1, &tv) ||
        NURB_UsableDerivative(edge, *target.surface, tuv, 1, 0, &tu) ||
        NURB_UsableDerivative(edge, working, suv, 0, 0, &p) ||
        NURB_UsableDerivative(edge, working, suv, edge < 2 ? 0 : 1, edge < 2 ? 1 : 0, &d))
      return 1;
    *out = NURB_G1Tangent(p, tu, tv, d);
    return 0;
  };
  try {
    std::vector<NurbVec4> solved;
    if (int status = SolveAlongEdge(target, !firstIteration, record, working, wanted, solved)) return status;
    std::array<NurbRow, 3> rows;
    if (int status = NURB_EdgeRows(false, edge, working, rows)) return status;
    NURB_SetRowG1(edge, working, solved, rows);
    // Writing row 1 alone leaves the edge where it was, while the tangent planes along it turn
    // towards the target's.
    return Finish(edge, 1, working, rows[1], target.surface->rational);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
}

int NURB_StepG2(const NurbMatchTarget& target, int iteration, NurbEdgeKnots& record, NurbSurfRec& working) {
  if (!Usable(target, working)) return NurbStatus::kCannotRefine;
  const int edge = target.edge;
  const Wanted wanted = [&](NurbParamPair tuv, NurbParamPair suv, NurbVec4* out) {
    NurbVec4 tv{}, tvv{}, tu{}, tuv2{}, tuu{}, d{};
    const NurbSurfRec& t = *target.surface;
    if (NURB_UsableDerivative(edge, t, tuv, 0, 1, &tv) || NURB_UsableDerivative(edge, t, tuv, 0, 2, &tvv) ||
        NURB_UsableDerivative(edge, t, tuv, 1, 0, &tu) || NURB_UsableDerivative(edge, t, tuv, 1, 1, &tuv2) ||
        NURB_UsableDerivative(edge, t, tuv, 2, 0, &tuu) ||
        NURB_UsableDerivative(edge, working, suv, edge < 2 ? 0 : 1, edge < 2 ? 1 : 0, &d))
      return 1;
    double alpha = 0, beta = 0;
    NURB_FitTwoVectors(tu, tv, d, &alpha, &beta);
    // The target's second derivative along (alpha, beta), by the same chain rule as in
    // NURB_CurvatureMismatch, so the step aims at the quantity that the check compares. With alpha
    // 1 and beta 0 it is just tuu.
    for (int c = 0; c < kComponents; ++c)
      (*out)[c] = alpha * alpha * tuu[c] + 2 * alpha * beta * tuv2[c] + beta * beta * tvv[c];
    return 0;
  };
  try {
    std::vector<NurbVec4> solved;
    if (int status = SolveAlongEdge(target, iteration != 1, record, working, wanted, solved)) return status;
    // A surface of degree 1 across the edge is left unchanged and reported as done; a rebuilt
    // record stays updated.
    if (CrossDir(edge, working).degree < 2) return NurbStatus::kOk;
    std::array<NurbRow, 3> rows;
    // Rows 0 and 1 are both needed because row 2 continues from their difference.
    if (int status = NURB_EdgeRows(true, edge, working, rows)) return status;
    NURB_SetRowG2(edge, working, solved, rows);
    return Finish(edge, 2, working, rows[2], target.surface->rational);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
}
