#pragma once
// The report commands of the Verify menu: areas, volumes, planar and mass
// properties, and the interference of solids.
#include <memory>
#include <string>
#include <vector>

#include "math/pt3d.h"

class ASurfClass;
class EntData;

void VerifyArea();
void VerifyVolume();
void VerifyProperties();
void VerifyInterference();

// Signed area of a planar polygon (the closing edge added when the ends lie
// apart); 0 for fewer than three points.
double PolygonPointsArea(const Pt3D* points, int count);
// Signed area of a polygon the user clicks (at most 100 corners); 0 when
// the tool was left.
double PickPolygonArea();
// Ends closer than 0.0001.
bool CurveIsClosed(EntData* curve);
// Area enclosed by a closed planar curve; 0 for others.
double CurveArea(EntData* curve);
// Area in square inches by kind; 0 where the entity has none.
double EntityArea(EntData* entity);

// A region surface covering the closed chain of the curves, owned by the
// caller; null after telling the user that they bound no area.
std::unique_ptr<ASurfClass> BuildLoopSurface(const std::vector<EntData*>& curves);
// The mass properties dialog of the solids.
void ShowMassProperties3D(const std::vector<EntData*>& solids);
// The planar properties dialog of a region, a planar face or a closed planar
// curve, in the document's unit; nothing when there are none.
void PlanarProperties(EntData* entity);

// Reports the area bounded by the selected curves; 0 when there is none.
short AreaOfCurveLoop();

// One line per pair of solids whose bodies cut each other; every common
// part is listed with its volume and centroid and appended to the current
// entity list (the caller groups it for undo). Pairs whose boxes are apart
// never reach the kernel. `failed` counts pairs the kernel could not cut.
std::vector<std::string> InterferenceOfSolids(const std::vector<EntData*>& solids, int* failed,
                                              std::vector<EntData*>* added);
