#pragma once
// The display of polygons: the fill in the polygon's fill colour and
// pattern, then the outline in its pen.
class PolyClass;

void DrawPolygonGeometry(PolyClass* polygon, short mode);

// The 32 x 32 stipple (32 rows of four bytes, bottom row first) of a fill
// pattern; pattern 1 is solid and has none (false).
bool FillPatternStipple(int pattern, unsigned char out[128]);
