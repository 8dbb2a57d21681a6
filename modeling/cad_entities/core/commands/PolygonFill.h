#pragma once
// What the fill commands work on: the selected polygons, and polygons made
// from the selected curves so that they can take a fill.
#include <vector>

class EntData;

// Makes polygons of the shown selected curves (MakePolygonsFromCurves) and
// answers 1 when there are polygons to fill: ones just made (their undo
// group is closed again) or selected ones.
short PrepareFillTargets();

// Every circle or ellipse becomes a polygon of its own, the other curves
// together one polygon chained end to end; the curves are unselected and
// the polygons selected. The first polygon opens an undo group, which stays
// open for the caller: 1 when at least one polygon was made, else 0 (no
// group). An outline with more points than a polygon can hold is refused
// with a message, never cut.
short MakePolygonsFromCurves(const std::vector<EntData*>& curves);
