#pragma once
// The Plane tool: plane entities (kind 2, subtype 10) placed in one of six
// ways, the way kept in gPlaneOption: 1 to 3 a plane square to x, y or z at
// each clicked or typed point; 4 the normal along two points, through a
// third; 5 through three points; 6 planes spaced along a picked curve,
// square to it. One undo step per plane, per run of way 6.
#include <cstdint>
#include <optional>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class CurveClass;
class SurfClass;

// The normal of ways 1 to 3; it outlives the run.
extern Pt3D gPrincipalPlaneNormal;

constexpr int kLeastPlanesAlongCurve = 1, kMostPlanesAlongCurve = 1000;

struct PlanePlace {
  Pt3D normal;  // unit length
  Pt3D point;
};

// The plane of a way from the points read (count of them): way 4 the unit
// p0 - p1 through p2, any other way through p0 square to
// (p0 - p1) x (p2 - p1). None for fewer than three points, for coincident
// normal points or for points on one line.
std::optional<PlanePlace> PlaneFromPoints(std::int16_t way, const Pt3D* points, int count);
// The normal of ways 1 to 3 (x, y, z); none for other ways.
std::optional<Pt3D> PrincipalPlaneNormal(std::int16_t way);
// The planes of way 6: count stations evenly spaced by arc length from the
// curve's start to its end (one at the start for a count of 1), each
// square to the curve there. Empty for a count outside 1 to 1000 or a curve
// that cannot be evaluated.
std::vector<PlanePlace> PlanesAlongCurve(CurveClass& curve, int count);
// The number of planes typed for way 6, truncated; none outside 1 to 1000.
std::optional<int> PlaneCountFromValue(double value);

// A new plane at the place, appended to the current list and built; null
// when none could be made.
SurfClass* MakePlane(const PlanePlace& place);
// Makes the planes along the curve in one undo step, the number of them.
int MakePlanesAlongCurve(CurveClass& curve, int count);

void PlaneSurfaceTool();
// The bar's handler of ways 1 to 3: X, Y and Z typed move the bound plane
// (one undo step) or, with none bound, make a plane there.
void PlaneSurfaceTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                              std::int16_t code);
