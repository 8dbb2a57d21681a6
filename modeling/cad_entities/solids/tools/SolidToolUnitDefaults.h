#pragma once
// The step of start-up that gives the solid tools whole metric lengths in a
// millimetre or centimetre document, after the solid palettes are built.
// Each length below is set to k mm (k in brackets); every other unit keeps
// the inch values.
//   blend and chamfer distance SolidTools().chainDist (10), second blend
//   value chainDist2 (10), chamfer distances ChamferToolValues().dist[0..3]
//   (10 each); boss height (10), hole radius shared with the boss (10),
//   hole depth (10), hole start offset (50), hole outer depth (30),
//   counterbore and countersink radii (20 each); stitch tolerance and gap
//   (1 each), offset faces distance (3), shell thickness (3), bend radius
//   (10).

// The stitch tool's tolerance and gap tolerance (0.1 inch until set); the
// stitch tool sets both back to 0.1 every time it starts.
extern double gStitchTolerance;
extern double gStitchGap;

// The options above by the names of the unit-scaled defaults: each is the
// tool value it stands for.
extern double& gBlendChamferLength;  // SolidTools().chainDist
extern double& gBlendLength2;        // SolidTools().chainDist2
extern double& gBossLength;          // HoleValues().bossHeight
extern double& gHoleBossLength1;     // HoleValues().radius
extern double& gHoleBossLength2;     // HoleValues().depth
extern double& gHoleBossLength3;     // HoleValues().startOffset
extern double& gHoleLength4;         // HoleValues().outerDepth
extern double& gHoleLength5;         // HoleValues().counterboreRadius
extern double& gHoleLength6;         // HoleValues().countersinkRadius
extern double& gShellThickness;      // ShellThickness()
extern double& gChamferLength1;      // ChamferToolValues().dist[0] .. [3]
extern double& gChamferLength2;
extern double& gChamferLength3;
extern double& gChamferLength4;
extern double& gBendLength;          // BendToolValues().radius

// Sets the lengths above for units 4 and 5, then the profile tools' own
// (SetSolidCurveToolUnitDefaults).
void SetSolidToolUnitDefaults();
