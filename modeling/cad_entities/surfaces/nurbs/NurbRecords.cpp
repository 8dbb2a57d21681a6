/*
 * Marks runs of equal knots, checks that counts, knots and flags agree, and takes off or puts back
 * the outermost knots. The curve and surface checks end in NURB_CheckKnots, which accepts the
 * short form alone, so a full vector has to be stripped first. Stripping and restoring change the
 * vector's length and therefore mark the runs again, keeping flags parallel to knots.
 */
#include "cad_entities/surfaces/nurbs/NurbRecords.h"

#include <cmath>
#include <new>
#include <utility>

void NURB_MarkKnotRuns(int knotCount, const double* knots, double tolerance, int* flags) {
  if (knotCount <= 0 || !knots || !flags) return;
  int runStart = 0;
  flags[0] = 1;
  for (int i = 1; i < knotCount; ++i) {
    // The distance is taken from the run's first knot, not the previous one, so small steps cannot
    // stretch a run: with tolerance 1e-3 the knots 0, 0.0006, 0.0012 give flags 2, 0, 1.
    if (std::fabs(knots[i] - knots[runStart]) >= tolerance) {
      runStart = i;
      flags[i] = 1;
    } else {
      ++flags[runStart];
      flags[i] = 0;
    }
  }
}

void NURB_MarkKnotRuns(const std::vector<double>& knots, double tolerance, std::vector<int>& flags) {
  flags.assign(knots.size(), 0);
  NURB_MarkKnotRuns(static_cast<int>(knots.size()), knots.data(), tolerance, flags.data());
}

int NURB_CheckKnots(int degree, int count, const std::vector<double>& knots, const std::vector<int>& flags) {
  if (degree < 1 || count < degree + 1) return NurbStatus::kCannotRefine;
  if (static_cast<long>(knots.size()) != static_cast<long>(count) + degree - 1 || flags.size() != knots.size())
    return NurbStatus::kCannotRefine;
  for (std::size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i])) return NurbStatus::kCannotRefine;
    if (i > 0 && knots[i] < knots[i - 1]) return NurbStatus::kCannotRefine;
  }
  return NurbStatus::kOk;
}

int NURB_CheckCurve(const NurbCurveRec& curve) {
  if (curve.weights.size() != curve.points.size()) return NurbStatus::kCannotRefine;
  return NURB_CheckKnots(curve.degree, curve.Count(), curve.knots, curve.flags);
}

int NURB_CheckSurface(const NurbSurfRec& surface) {
  // The first row sets the width for all. A surface without rows passes the loop and is refused by
  // the count test in NURB_CheckKnots.
  const std::size_t columns = static_cast<std::size_t>(surface.VCount());
  if (surface.weightRows.size() != surface.rows.size()) return NurbStatus::kCannotRefine;
  for (std::size_t i = 0; i < surface.rows.size(); ++i)
    if (surface.rows[i].size() != columns || surface.weightRows[i].size() != columns) return NurbStatus::kCannotRefine;
  if (int status = NURB_CheckKnots(surface.u.degree, surface.UCount(), surface.u.knots, surface.u.flags)) return status;
  return NURB_CheckKnots(surface.v.degree, surface.VCount(), surface.v.knots, surface.v.flags);
}

int NURB_StripEndKnots(int degree, int count, std::vector<double>& knots, std::vector<int>& flags, int* stripped) {
  *stripped = 0;
  const long knotCount = static_cast<long>(knots.size());
  // For degree 2 and 5 points, 6 knots are the short form and return here; 8 are the full form; 7
  // are refused below.
  if (knotCount - degree + 1 == count) return NurbStatus::kOk;
  if (degree < 1 || knotCount != static_cast<long>(count) + degree + 1) return NurbStatus::kCannotRefine;
  knots.pop_back();
  knots.erase(knots.begin());
  NURB_MarkKnotRuns(knots, kNurbRunTolerance, flags);
  *stripped = 1;
  return NurbStatus::kOk;
}

int NURB_RestoreEndKnots(int /*degree*/, int /*count*/, std::vector<double>& knots, std::vector<int>& flags,
                         int stripped) {
  if (!stripped || knots.empty()) return NurbStatus::kOk;
  try {
    std::vector<double> longer;
    longer.reserve(knots.size() + 2);
    // The new ends copy the present ones: 0, 0, 0.5, 0.5, 1, 1 becomes 0, 0, 0, 0.5, 0.5, 1, 1, 1.
    // A stripped vector comes back exactly when its outermost knots were repeated.
    longer.push_back(knots.front());
    longer.insert(longer.end(), knots.begin(), knots.end());
    longer.push_back(knots.back());
    std::vector<int> longerFlags;
    NURB_MarkKnotRuns(longer, kNurbRunTolerance, longerFlags);
    // Both new vectors are complete before either swap, so running out of memory leaves knots and
    // flags as a matching pair.
    knots.swap(longer);
    flags.swap(longerFlags);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_GrowSurfKnots(NurbSurfRec& surface) {
  try {
    for (NurbKnotDir* dir : {&surface.u, &surface.v}) {
      dir->knots.reserve(dir->knots.size() + 3);
      dir->flags.reserve(dir->flags.size() + 3);
    }
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_CopySurfRec(const NurbSurfRec& source, NurbSurfRec& destination) {
  try {
    // The copy can throw, the move after it does not allocate, so the destination is replaced
    // whole or not at all.
    NurbSurfRec copy = source;
    destination = std::move(copy);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

void NURB_FreeSurfRec(NurbSurfRec& surface) { surface = NurbSurfRec{}; }
