#pragma once
// The working records of the NURBS editing library: curves and
// tensor-product surfaces with knot vectors in the short form (control count
// + degree - 1 knots: the outermost knot at each end left out) and the
// knot-run flags beside them; their checks, copies and the stripping and
// restoring of the end knots around an operation.
//
// The routines of the library answer 32-bit status codes (NurbStatus); a
// routine that fails leaves its inputs as they were.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

namespace NurbStatus {
constexpr int kOk = 0;
constexpr int kNoMemory = 1;
// No knot can be inserted where asked, no parameters along an edge, or a
// record whose counts, degree or knots do not fit each other.
constexpr int kCannotRefine = 2;
// A knot run would exceed the degree, or a singular linear system.
constexpr int kFullMultiplicity = 3;
constexpr int kDegenerate = 4;
}  // namespace NurbStatus

// The one comparison tolerance: smaller divisors and weights are replaced by
// it, shorter spans count as empty.
inline constexpr double kNurbTolerance = 5e-05;
// Knot runs after a knot change, and runs of knots read from entities.
inline constexpr double kNurbRunTolerance = 10 * kNurbTolerance;
inline constexpr double kNurbEntityRunTolerance = 1e-3;

struct NurbCurveRec {
  // Carried through unchanged from and to the entity record.
  std::int32_t form1 = 0, form2 = 0;
  int degree = 0;
  int rational = 0;
  std::vector<Pt3D> points;
  // One per point; all 1 for a polynomial curve.
  std::vector<double> weights;
  std::vector<double> knots;
  // Per knot: the run's length at its first knot, 0 at the others.
  std::vector<int> flags;

  int Count() const { return static_cast<int>(points.size()); }
  int KnotCount() const { return static_cast<int>(knots.size()); }
};

// One direction of a surface: its degree, knots and run flags.
struct NurbKnotDir {
  int degree = 0;
  std::vector<double> knots;
  std::vector<int> flags;
  int KnotCount() const { return static_cast<int>(knots.size()); }
};

struct NurbSurfRec {
  NurbKnotDir u, v;
  // One row per u index, each holding the v-direction points.
  std::vector<std::vector<Pt3D>> rows;
  std::vector<std::vector<double>> weightRows;
  int rational = 0;
  std::int32_t spare = 0;

  int UCount() const { return static_cast<int>(rows.size()); }
  int VCount() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  NurbKnotDir& Dir(int direction) { return direction == 0 ? u : v; }
  const NurbKnotDir& Dir(int direction) const { return direction == 0 ? u : v; }
};

// Fills the flags: a knot starts a new run when it differs from the current
// run's first knot by at least the tolerance, else it joins that run.
void NURB_MarkKnotRuns(int knotCount, const double* knots, double tolerance, int* flags);
void NURB_MarkKnotRuns(const std::vector<double>& knots, double tolerance, std::vector<int>& flags);

// 0 when the degree, control count and short knot vector fit each other:
// degree at least 1, at least degree + 1 control points, count + degree - 1
// finite non-decreasing knots, as many flags; else kCannotRefine.
int NURB_CheckKnots(int degree, int count, const std::vector<double>& knots, const std::vector<int>& flags);
// The same for a whole curve (weights per point) or surface (every row as
// long, weights per point, both directions).
int NURB_CheckCurve(const NurbCurveRec& curve);
int NURB_CheckSurface(const NurbSurfRec& surface);

// A full knot vector (count + degree + 1) loses its first and last knot and
// *stripped becomes 1; a short one is left alone (*stripped 0). Runs are
// marked again (5e-4). kCannotRefine for a count that fits neither form.
int NURB_StripEndKnots(int degree, int count, std::vector<double>& knots, std::vector<int>& flags, int* stripped);
// When stripped is set, copies of the first and last knot go at both ends
// and the runs are marked again; the vectors grow as they need. 0, or
// kNoMemory with the vectors unchanged.
int NURB_RestoreEndKnots(int degree, int count, std::vector<double>& knots, std::vector<int>& flags, int stripped);
// Room for three more knots and flags in both directions, so that a restore
// takes nothing more. 0 or kNoMemory.
int NURB_GrowSurfKnots(NurbSurfRec& surface);

// 0, or kNoMemory with the destination unchanged.
int NURB_CopySurfRec(const NurbSurfRec& source, NurbSurfRec& destination);
void NURB_FreeSurfRec(NurbSurfRec& surface);
