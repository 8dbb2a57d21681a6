#pragma once
// The handle markers: small squares at the start and end of a selected
// entity, drawn instead of the selection colour when the preferences ask for
// handles.
#include "math/pt3d.h"

class EntData;

// The start and end points that carry the entity's handles; answers how many
// were found (0, 1 or 2). An end that agrees with the start is left out.
int GetSelectionHandlePoints(EntData* entity, Pt3D* start, Pt3D* end);
// Solids and kernel surfaces show a marker at each of their key points,
// every other entity at its start and end.
void DrawSelectionHandles(EntData* entity, short mode);
// A marker at each key point (snap kind 13) the drafting assistant keeps for
// the entity, its cache built first when it has none; answers how many.
int DrawKeyPointMarkers(EntData* entity, short mode);
// Builds an entity's snap cache; the drafting assistant installs it. Without
// it only a cache the entity already has is read.
using KeyPointCacheBuilder = void (*)(EntData* entity);
void SetKeyPointCacheBuilder(KeyPointCacheBuilder build);
// One 5 by 5 pixel square at a model point, when it lies strictly inside the
// current view's screen rectangle.
void DrawHandleMarker(const Pt3D& point, short mode);
