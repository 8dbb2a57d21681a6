#pragma once
// The caps where a clipping surface's plane cuts the solids shown: a stencil
// pass over a solid's facets marks where the plane lies inside it, then the
// solid fills the plane's square there.
class EntData;

// For every solid of the current list that is shown, its cap in the mode.
// Nothing outside an OpenGL pass, for a surface that does not clip or
// without a stencil buffer (said once in the log).
void DrawClipCaps(EntData* clipSurface, short mode);
// The solid's pen for the mode (or the plane's cap colour), then the square
// of the surface's plane that covers its cut through the solid's box filled;
// for a solid without a box the square around the plane's first point, size
// wide. False when the surface gives no plane.
bool FillClipPlaneSquare(EntData* clipSurface, EntData* solid, short mode, double size);
