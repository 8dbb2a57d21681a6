#pragma once
// Sizes the profile-solid tools remember between runs (inches), with their
// inch-sized starting values, and the step of the solid tools' unit
// defaults (SetSolidToolUnitDefaults) that gives millimetre and centimetre
// documents 10-mm sizes instead.
// The extrude vector and length are shared with the curve extrude tool
// (CurveUtilTools.h).

// Outer radius of the pipe tool.
extern double gPipeRadius;
// Inner radius of the pipe tool; 0 makes full rods.
extern double gPipeInnerRadius;
// Twist and draft angles (degrees) of the sweep tool.
extern double gSweepTwist;
extern double gSweepDraft;
// First thickness of the rib tool, shared with the thicken tool; second
// thickness of the rib tool.
extern double gRibThickness;
extern double gRibThickness2;
// Wall thickness of the thin-solid tool.
extern double gThinThickness;

// In a millimetre or centimetre document every size above, the Z of the
// extrude vector and the extrude length become 10 mm; other units keep the
// values. The extrude vector's X and Y are not touched.
void SetSolidCurveToolUnitDefaults();
