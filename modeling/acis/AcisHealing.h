#pragma once
// The one healing road for kernel bodies: join loose bodies into one, sew,
// fix the geometry, widen tolerances and check the result. Each full run
// rewrites "healing.log" in the per-user temporary folder.
#include <vector>

#include "kernel/Body.h"

class EntData;

struct HealOptions {
  short simplify = 0;               // merge faces that lie on one surface
  short closedFlag = 0;             // kept for callers; the result does not use it
  double stitchTolerance = 0.1;     // largest gap sewn shut; 0: no sewing
  double geometryTolerance = 0.0;   // geometry fix; runs only above 0
  short makeTolerant = 1;
  short splitInvalidBodies = 0;     // damaged inputs become one healed sheet per face
  short checkResult = 1;
  // Only a closed result is of use: faces that leave a gap no step can
  // close are not healed, and an open result is not checked.
  short closedOnly = 0;
  // With simplify: the geometry is fixed once, by the simplification's own
  // fix at its tolerance, instead of by the heal's and again by it.
  short fixOnceWithSimplify = 0;
};

inline constexpr const char* kHealingLogName = "healing.log";

// Results of HealAcisBody.
inline constexpr short kHealedClosed = 1;
inline constexpr short kHealedOpen = -1;
inline constexpr short kHealedDamaged = -2;

// Joins the input bodies into one and heals it. The inputs are consumed: the
// list is empty afterwards whenever they were joined. 1 closed, -1 open, -2
// failing the check (with checkResult), each with the body appended to the
// output; 0 (output unchanged) for an empty input or a failed step. The
// result takes the first input's own colour only when it had one.
short HealAcisBody(std::vector<kern::BodyPtr>& input, std::vector<kern::BodyPtr>& output,
                   const HealOptions& options);
// The healing proper; 1 with the healed body in `out`, 0 otherwise.
short HealBodyList(std::vector<kern::BodyPtr>& bodies, const HealOptions& options, kern::BodyPtr& out);
// Widens the body's tolerances in place; 1/0, no message.
short MakeBodyTolerant(kern::Body* body);
// A healed copy of one body (sewing and geometry at 0.01); 1 only when the
// copy came out closed and sound.
short HealSingleBody(const kern::Body* body, kern::BodyPtr& out);
// Counts edges and vertices of the entity's body with widened tolerances; 1
// when either count is above 0.
short CountTolerantTopology(EntData* entity, short highlight, int* edges, int* vertices);
