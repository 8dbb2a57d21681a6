#pragma once
// Thin forwards that other parts of the program call on solids and kernel
// surfaces: drawing a body or one of its faces or edges, faceting, and the
// volume beside the drawing.
struct FacetSettings;
class EntData;

// Draws the entity's kernel body with the current pen; 1 when it has one.
short DrawSurfaceBody(EntData* entity);
// Draws the face (or else the edge) with the id in the normal colour; 1 when
// something was drawn.
short DrawSolidTopology(EntData* entity, int id);
// Facets the entity's body into its display facets with the refinement;
// the number of polygons, 0 when nothing was faceted. FacetSolidEx also
// gives the number of nodes.
int FacetSolid(EntData* entity, const FacetSettings* refinement, short countOnly, short triangulate);
int FacetSolidEx(EntData* entity, const FacetSettings* refinement, short countOnly, int* nodeCount, short triangulate);
// Draws the body and, when volume is given, its volume; 0 without a body or
// when the volume asked for cannot be computed.
short DrawSolidBody(EntData* entity, double* volume);
