#pragma once
// The display of a kernel surface: its shaded facets, its edge, isoline and
// silhouette curves, and what its display flags switch on (the control net
// with the point markers, curvature combs, facet normals).
#include <cstdint>

class ASurfClass;
struct RGBColor;

// The colour the surface's curves are drawn in for the display mode: its
// pen's, outside the OpenGL wire frame (16) the edge colour of the display
// preferences, and while its picked edges are shown (a first reference of
// kind 5) halfway between the background and the selection colour.
RGBColor SurfaceCurveColour(const ASurfClass& surface, std::uint8_t displayMode);

// Draws the surface in the mode: nothing in the hidden-line displays, nor
// when its display cannot be built; a selected surface highlighted, one
// showing picked faces or edges plainly with those highlighted (picked
// faces by their edges in the selection colour). In the
// shaded displays (2, 3 and 5) only selected edge and isoline curves show,
// and no silhouettes; with facet outlines on, those stand for the curves.
void DrawSurfaceGeometry(ASurfClass* surface, short mode);
