#pragma once
// Values the hole and boss tools share while the program runs, and the
// state of the hole made last, to which Ctrl adds placements.
#include <cstdint>

class SolidClass;

struct HoleSettings {
  double radius = 0.5;  // also the boss radius
  double depth = 0.5;
  double outerDepth = 0.5;
  double taper = 0;     // also the boss's draft angle
  double startOffset = 2.0;
  double counterboreDepth = 0.25;
  double counterboreRadius = 0.75;
  double countersinkRadius = 0.75;
  double countersinkAngle = 45;
  double bossHeight = 0.5;
  double bossFilletRadius = 0;
};
HoleSettings& HoleValues();

struct HoleFamilyState {
  SolidClass* lastHole = nullptr;   // made by the running tool, none between runs
  std::int32_t lastFaceId = -1;     // of the face picked for it
  SolidClass* lastSolid = nullptr;  // the solid it was made on
  bool bossMode = false;            // while the boss tool runs
  bool placementsDone = false;      // ends the adding of placements
  bool ctrlReleased = true;
  int ctrlStamp = -2;               // the Ctrl press last seen
  bool locationChanged = false;     // the status line's placement field changed
};
HoleFamilyState& HoleFamily();
// Clears the hole made last, its face and solid.
void ForgetLastHole();
