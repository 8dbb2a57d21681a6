#pragma once
// The lengths the surface tools offer when they start, in inches; each tool
// keeps the last value typed in its option until the program ends. Start-up
// adapts some of them to the first document: the tube radius follows the
// width of the current view, and millimetre and centimetre documents get
// whole metric values.
#include "math/pt3d.h"

extern double gTubeRadius;             // 1 (then from the view, 20 mm)
extern double gFilletRadius;           // 0.5 (10 mm)
extern double gSurfaceOffsetDistance;  // 0.25 (10 mm)
extern Pt3D gSwept1Vector;             // (0, 0, 1) (z 10 mm)
extern double gSwept1Length;           // 1 (10 mm)
extern double gDraftDistance;          // 2 (20 mm)

// The tube radius from the current view: a twentieth of the width of its
// model window, rounded to a whole number (a half up) when above 1; 1
// without a view or with a view of no width.
void SetTubeRadiusFromView();
// In a document in millimetres or centimetres: 20 mm of tube radius and
// draft distance, 10 mm of the others (the z of the Swept1 vector); in any
// other unit nothing changes.
void SetMetricSurfaceToolDefaults();
