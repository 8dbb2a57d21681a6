#pragma once
// Surface matching: a working copy of the modified surface is changed near
// the edge its edge curve runs along until it meets the target along the
// target's edge curve with tangent-plane (G1) or also curvature (G2)
// continuity. Correction steps alternate with checks; a knot is inserted
// along the edge where the check finds the worst point, within the
// iteration caps.
#include <cstdint>
#include <string>

#include "cad_entities/surfaces/nurbs/NurbMatchChecks.h"

namespace NurbMatchStatus {
constexpr int kMatched = 0;
constexpr int kNoMemory = 1;
// No parameters along the edge, or records that do not check.
constexpr int kNoEdgeParameters = 2;
constexpr int kSingular = 3;
constexpr int kInvalidMode = 4;
constexpr int kNoRefinableSpan = 5;
// Not matched within the caps; the working surface holds the last state.
constexpr int kCapsReached = 6;
constexpr int kDegenerateWeight = 7;
}  // namespace NurbMatchStatus

inline constexpr int kNurbMatchG1 = 0;
inline constexpr int kNurbMatchG2 = 1;

struct NurbMatchTolerances {
  double projection = 0.005;
  // The cosine of the largest angle between the normals across the edge.
  double g1 = 0.99984769515639127;  // cos 1 degree
  // The largest relative difference of the curvatures across the edge.
  double g2 = 0.01;
};

// The iteration caps of a run (150 each until set); they keep their values.
void NURB_SetMatchCaps(std::int16_t g1Cap, std::int16_t g2Cap);
std::int16_t NURB_MatchCapG1();
std::int16_t NURB_MatchCapG2();

// Modifies a copy of the modified surface into the working surface; the
// inputs are not changed. The working surface keeps the short knot
// vectors. A status of NurbMatchStatus; on 0 and 6 the working surface is
// the result.
int NURB_MatchSurface(int mode, const NurbMatchTolerances& tolerances, const NurbSurfRec& modified,
                      const NurbCurveRec& modifiedEdge, const NurbSurfRec& target, const NurbCurveRec& targetEdge,
                      NurbSurfRec& working);

// The status-line text of one iteration, in the "C" form of numbers.
std::string NURB_MatchCounterText(int mode, long iteration, long cap);
