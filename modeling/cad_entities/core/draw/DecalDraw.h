#pragma once
// The display of render decals: their outline and axes, pulled towards the
// viewer in the shaded display so that they show over the face they sit on.
class EntData;

// Draws the decal's display points with the pen of the mode and its marks;
// with two defining points (the decal counts its wrap centre only while its
// points are shown and its normal is free) also the line from the location
// to the wrap centre.
void DrawDecalGeometry(EntData* decal, short mode);
