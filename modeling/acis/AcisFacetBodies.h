#pragma once
// Mesh facets as kernel bodies: planar one-face sheets of triangles and
// quadrilaterals, and whole meshes sewn into one body.
#include "kernel/Body.h"
#include "math/dpt3d.h"

class EntData;

// The facets of a mesh: float vertices and facets of four vertex indices,
// the fourth -1 for a triangle.
struct MeshFacets {
  const DPt3D* vertices = nullptr;
  int vertexCount = 0;
  const int (*facets)[4] = nullptr;
  int facetCount = 0;
};

// The mesh entity's facets; false when it has none. The mesh class's own
// facets are read unless another lookup is set.
using MeshFacetsLookup = bool (*)(EntData* mesh, MeshFacets* out);
// The facets of a mesh entity (kind 3) whose indices all lie within its
// vertices; false for any other entity or a damaged mesh. The facet indices
// are copies that stay valid until the next call on the same thread.
bool MeshClassFacets(EntData* mesh, MeshFacets* out);
void SetMeshFacetsLookup(MeshFacetsLookup lookup);
bool GetMeshFacets(EntData* mesh, MeshFacets* out);

// A one-face sheet whose normal follows the corner order; null for corners
// that span no plane.
kern::BodyPtr MakeTriangleBody(const DPt3D points[3]);
kern::BodyPtr MakeQuadBody(const DPt3D points[4]);
// Adds the triangle's face to the body (made when empty). 1 when built.
short AddTriangleToBody(kern::BodyPtr& body, const DPt3D points[3]);

// Sews the facets into one body bound to the solid: 2 when it encloses a
// volume, 1 for an open body, 0 on failure (the solid keeps its body).
// Facets whose corners are collinear are skipped; a quadrilateral is
// split into (0, 1, 2) and (2, 3, 0).
short BodyFromFacets(const MeshFacets& mesh, EntData* solid);
short BodyFromMesh(EntData* mesh, EntData* solid);

// Bind a flat triangle or quadrilateral to the surface entity. 0 for
// degenerate corners, no entity, or a body that cannot be built; the entity
// then keeps the body it had.
short SetTrianglePlate(EntData* surface, const DPt3D points[3]);
short SetQuadPlate(EntData* surface, const DPt3D points[4]);
