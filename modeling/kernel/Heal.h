#pragma once
// Repairing bodies: joining loose bodies, sewing faces along shared edges,
// fixing faulty geometry and topology, and widening tolerances where items
// do not quite meet. Attributes are carried to the repaired items.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct HealSettings {
  double sewTolerance = 0.1;        // largest gap sewn shut; 0: no sewing
  double geometryTolerance = 0.0;   // gaps the geometry fix may close; 0: no fix
  bool makeTolerant = true;         // widen item tolerances to what they need
  // false: the caller fixes the geometry itself afterwards (a simplification
  // runs a fix of its own); geometryTolerance still bounds the gaps that
  // closedOnly takes as closable.
  bool fixGeometry = true;
  // Only a closed result is wanted: when the loose faces leave a gap that
  // neither sewing nor the geometry fix can close, nothing is done and the
  // report says so.
  bool closedOnly = false;
};

// What a run did, one line per step, for the healing log.
struct HealReport {
  std::vector<std::string> lines;
  int freeEdges = -1;   // left open by sewing; -1 when nothing was sewn
  bool leftOpen = false;  // closedOnly found a gap: the body is as it was
  // Solids of one face closed on itself (a sphere, a torus) that sewing
  // turned to hold their inside by the sign of a volume found not zero:
  // their volume is known to be above zero.
  int solidsTurnedByVolume = 0;
};

// Moves the lumps of every body into one new body; the inputs are emptied.
// Fails (inputs unchanged) when none holds anything.
Outcome Join(const std::vector<Body*>& bodies, BodyPtr& out);

// Runs the steps the settings ask for on the body in place; on failure the
// body is unchanged. Closed shells that come out of sewing become solids;
// loose shells closed already are made solids without sewing.
Outcome Heal(Body& body, const HealSettings& settings, HealReport& report);

// Widens the tolerances of edges and vertices to cover the gaps they bridge.
Outcome MakeTolerant(Body& body);

// Edges and vertices whose tolerance is above the kernel's resolution.
Outcome CountTolerantItems(const Body& body, int& edges, int& vertices);

}  // namespace kern
