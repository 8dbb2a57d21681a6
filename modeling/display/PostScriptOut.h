#pragma once
// Polylines and arcs written to the PostScript file of a print to file. No writer
// exists yet: while no file is open nothing is written and false answered.
#include <string>

#include "math/pt3d.h"

// Model points; the writer projects each point itself.
bool PSWritePolyline(int n, const Pt3D* points);
bool PSFileOpen();

// A circular arc as one PostScript "arc": the centre projected through the
// current view, the radius as its length on the page, the angles in
// degrees. False while no file is open (nothing written).
bool PSWriteArc(Pt3D centre, double radius, double startAngle, double endAngle);
// The text written for an arc of page centre (x, y), page radius and
// angles; numbers with six decimals and a point whatever the locale.
std::string PSArcText(double x, double y, double radius, double startAngle, double endAngle);
// Writes text to the open PostScript file; false while none is open.
bool PSWriteText(const std::string& text);
