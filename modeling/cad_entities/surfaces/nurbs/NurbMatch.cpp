/*
 * Bends a copy of one surface until its edge meets a target surface with G1 or G2 continuity.
 * NURB_MatchSurface prepares stripped copies, picks and clamps the edge, then lets RunPhase
 * alternate steps, checks and knot insertions, first for G1 and, once that passes, for G2. The
 * caps are state shared by all runs. The caller's record is replaced when the phases end without
 * an error, even if the caps ran out.
 */
#include "cad_entities/surfaces/nurbs/NurbMatch.h"

#include <cstring>
#include <utility>

#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/ProgressReport.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"
#include "cad_entities/surfaces/nurbs/NurbMatchSteps.h"

namespace {

constexpr std::uint32_t kG1CounterText = 6434;
constexpr std::uint32_t kG2CounterText = 6435;

std::int16_t gCapG1 = 150;
std::int16_t gCapG2 = 150;

// A table text is used as the format only when it holds the two counts and
// nothing else to fill.
bool TakesTwoCounts(const char* format) {
  int counts = 0;
  // Any other use of the percent sign is refused, an escaped "%%" included; "%ld / %ld" passes
  // with a count of 2.
  for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 1, '%')) {
    if (std::strncmp(p, "%ld", 3) != 0) return false;
    ++counts;
  }
  return counts == 2;
}

// The records a run works on: copies, so that the inputs stay as they are.
struct MatchRecords {
  NurbSurfRec modified, target;
  NurbCurveRec modifiedEdge, targetEdge;
};

// The stripped count is dropped because these copies never get their end knots back; the result
// leaves the run with short knot vectors too.
int StripCurve(NurbCurveRec& curve) {
  int stripped = 0;
  if (NURB_StripEndKnots(curve.degree, curve.Count(), curve.knots, curve.flags, &stripped)) return 1;
  return NURB_CheckCurve(curve);
}

int StripSurface(NurbSurfRec& surface) {
  int stripped = 0;
  if (NURB_StripEndKnots(surface.u.degree, surface.UCount(), surface.u.knots, surface.u.flags, &stripped) ||
      NURB_StripEndKnots(surface.v.degree, surface.VCount(), surface.v.knots, surface.v.flags, &stripped))
    return 1;
  return NURB_CheckSurface(surface);
}

// One phase of the run (G1 or G2): the check once unless told it fails,
// then steps, checks and refinement within the cap. 0 with *passed, or the
// run's status.
struct Phase {
  int mode;
  std::int16_t cap;
  bool firstCheckSkipped;
};

// The return value reports errors only; running out of the cap returns kMatched with *passed
// false. A cap below 1 allows no step, so the outcome then rests on the first check, or is a
// failure if that was skipped.
int RunPhase(const Phase& phase, const NurbMatchTarget& target, const NurbMatchTolerances& tolerances,
             NurbSurfRec& working, bool* passed) {
  using namespace NurbMatchStatus;
  const bool g1 = phase.mode == kNurbMatchG1;
  NurbEdgeKnots record;
  // Starting as not matched lets the loop begin when the first check is skipped.
  NurbCheckResult check{1, {}};
  const auto runCheck = [&](int direction) {
    const int status = g1 ? NURB_CheckG1(target, tolerances.g1, record, working, direction, &check)
                          : NURB_CheckG2(target, tolerances.g1, tolerances.g2, record, working, direction, &check);
    return status == 1 ? kNoMemory : status == 2 ? kNoRefinableSpan : kMatched;
  };
  if (!phase.firstCheckSkipped) {
    if (int status = NURB_EdgeParameters(target.edge, working, record)) return status;
    if (int status = runCheck(1)) return status;
  }
  int direction = -1;
  for (int i = 1; check.notMatched && i <= phase.cap; ++i) {
    ReportProgress(kProgressBusyCursor, NURB_MatchCounterText(phase.mode, i, phase.cap).c_str(), 0, 0, 0);
    // The value handed to the check alternates, 1 in the first round, -1 in the second and so on.
    direction = -direction;
    // The record is fresh only where the first check built it.
    const bool fresh = i == 1 && !phase.firstCheckSkipped;
    const int step = g1 ? NURB_StepG1(target, fresh, record, working) : NURB_StepG2(target, i, record, working);
    if (step) return step == NurbStatus::kDegenerate ? kDegenerateWeight : step;
    if (int status = runCheck(direction)) return status;
    // No knot is added after the last permitted step, as no further step could use it and the
    // surface stays as it was checked.
    if (check.notMatched && i < phase.cap) {
      const double t = target.edge < 2 ? check.refine.u : check.refine.v;
      // The knot goes into the direction along the edge. Only lack of memory ends the run; if the
      // insertion is refused for another reason, the next step works with the same knots.
      if (NURB_SurfInsertKnot(target.edge < 2 ? 0 : 1, working, t) == NurbStatus::kNoMemory) return kNoMemory;
    }
  }
  *passed = !check.notMatched;
  return kMatched;
}

}  // namespace

void NURB_SetMatchCaps(std::int16_t g1Cap, std::int16_t g2Cap) {
  gCapG1 = g1Cap;
  gCapG2 = g2Cap;
}
std::int16_t NURB_MatchCapG1() { return gCapG1; }
std::int16_t NURB_MatchCapG2() { return gCapG2; }

std::string NURB_MatchCounterText(int mode, long iteration, long cap) {
  const bool g1 = mode == kNurbMatchG1;
  const LocalString table(g1 ? kG1CounterText : kG2CounterText);
  // The null test must come first, since the text is searched. The format may point into table,
  // which therefore has to live until CFormat is done.
  const char* format = table.c_str() && TakesTwoCounts(table.c_str()) ? table.c_str()
                       : g1                                           ? "g1 counter (%ld / %ld)"
                                                                      : "g2 counter (%ld / %ld)";
  char text[128];
  CFormat(text, sizeof text, format, iteration, cap);
  return std::string(text) + "\n";
}

int NURB_MatchSurface(int mode, const NurbMatchTolerances& tolerances, const NurbSurfRec& modified,
                      const NurbCurveRec& modifiedEdge, const NurbSurfRec& target, const NurbCurveRec& targetEdge,
                      NurbSurfRec& working) {
  using namespace NurbMatchStatus;
  if (mode != kNurbMatchG1 && mode != kNurbMatchG2) return kInvalidMode;
  MatchRecords records;
  if (NURB_CopySurfRec(modified, records.modified) || NURB_CopySurfRec(target, records.target)) return kNoMemory;
  try {
    records.modifiedEdge = modifiedEdge;
    records.targetEdge = targetEdge;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  if (StripSurface(records.modified) || StripSurface(records.target) || StripCurve(records.modifiedEdge) ||
      StripCurve(records.targetEdge))
    return kNoEdgeParameters;
  const bool centred = records.modified.rational || records.target.rational;
  const Pt3D centre = centred ? NURB_CentreNets(records.modified, records.target) : Pt3D{0, 0, 0};
  int edge = 0;
  if (NURB_PickEdge(records.modifiedEdge, records.modified, &edge)) return kNoEdgeParameters;
  NurbSurfRec result;
  if (NURB_CopySurfRec(records.modified, result)) return kNoMemory;
  if (NURB_ClampEdge(edge, result)) return kNoMemory;
  // The goal points into records, so records must outlive both phases.
  const NurbMatchTarget goal{tolerances.projection, edge, &records.target, &records.targetEdge};
  bool passed = false;
  // For G2 the first G1 check is skipped, so at least one G1 step runs when its cap allows.
  if (int status = RunPhase({kNurbMatchG1, gCapG1, mode == kNurbMatchG2}, goal, tolerances, result, &passed))
    return status;
  // G2 builds on a passed G1. The flag is cleared so that G1's success cannot stand in for that of
  // G2.
  if (mode == kNurbMatchG2 && passed) {
    passed = false;
    if (int status = RunPhase({kNurbMatchG2, gCapG2, false}, goal, tolerances, result, &passed)) return status;
  }
  // The result was copied after the nets were centred, so it has to be moved back before the
  // caller receives it.
  if (centred) NURB_UncentreNets(centre, {&result});
  std::swap(working, result);
  return passed ? kMatched : kCapsReached;
}
