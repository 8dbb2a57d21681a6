#pragma once
// Polylines written to the PostScript file of a print to file. No writer
// exists yet: while no file is open nothing is written and false answered.
#include "math/pt3d.h"

// Model points; the writer projects each point itself.
bool PSWritePolyline(int n, const Pt3D* points);
bool PSFileOpen();
