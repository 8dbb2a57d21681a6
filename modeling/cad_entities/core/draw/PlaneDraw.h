#pragma once
// The display of the older surface entity: a plane as its 20-pixel symbol
// with its normal, or as a sized translucent square with outline, centre
// cross, normal arrow and shaded drag handles; a sketch plane as its axis
// triad. A plane that clips first caps the visible solids it cuts.
class SurfClass;

void DrawSurfClassGeometry(SurfClass* plane, short mode);
// Lets the redraw give the clipping planes their OpenGL clip planes.
void InstallPlaneDrawing();
