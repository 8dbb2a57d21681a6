#pragma once
// Checks on the inputs of a sweep of cross sections along rails: no section
// is a point, no rail is also a section, and every rail is a curve that runs
// from the first section to the last, either way round. Refusals are told
// in message boxes; a rail end that misses its section is marked with an
// arrow instead. The lists hold entities owned by their entity list.
#include "math/pt3d.h"

class EntData;
class zolList;

constexpr double kRailTouchTolerance = 0.0001;
// Ellipses are evaluated more loosely.
constexpr double kEllipseRailTouchTolerance = 0.01;

// 1 when the inputs may be swept (at once with check 0), else 0.
short CheckRailsTouchSections(zolList* sections, zolList* rails, short check);
// 1 when the rail starts on one end section and ends on the other; else the
// end that misses (the start when it lies on neither) gets the arrow and 0.
// The ends of an ellipse rail are taken with the looser tolerance.
short RailEndsTouchSections(const Pt3D& start, const Pt3D& end, EntData* firstSection, EntData* lastSection,
                            double tolerance = kRailTouchTolerance);
// 1 when the point lies on the curve, on an edge of the polygon or on a
// member of the group (nested groups entered), closer than the tolerance
// of the curve's kind or the one given, whichever is looser; 0 for any
// other entity.
short PointTouchesEntity(const Pt3D& point, EntData* entity, double tolerance = kRailTouchTolerance);
