#pragma once
// The display facets of meshes, solids, kernel surfaces and groups as flat
// arrays and counts, turning them over, and new kernel surfaces prepared
// with the tolerance their construction type builds with.
#include <cstdint>
#include <memory>

#include "math/dpt3d.h"
#include "math/FacetRecord.h"

class ASurfClass;
class EntData;

// Flat facet data: a mesh's own arrays, or a face list's gathered ones
// (indices raised by the vertices and normals of the faces before). The
// arrays belong to the entity and stay valid until its facets change.
struct FacetArrays {
  const FacetRecord* facets = nullptr;
  const DPt3D* vertices = nullptr;
  const DPt3D* normals = nullptr;
  int vertexCount = 0;
  int facetCount = 0;
  int normalCount = 0;
};

// Fills out (cleared first) for a mesh, solid or kernel surface; a solid or
// surface is faceted first when it has no facets, and again when rebuild is
// set. Older surfaces and polygons have facet data of their own kind (no
// arrays; an older surface's profile is refreshed when rebuild is set).
// False for other entities.
bool SurfToolHelper_GetFacetArrays(EntData* entity, FacetArrays& out, bool rebuild);
// The facets the exports write: mode 2 gives a mesh's own arrays and a solid's
// or surface's display facets (made first when it has none); other modes
// give nothing.
bool GetEntityFacets(EntData* entity, short mode, FacetArrays& out);

// The vertex and facet totals of a mesh, solid or kernel surface, or of the
// members of a group that are not deleted (groups within groups included).
// False, with zero counts, for an entity of another kind.
bool GetFaceListCounts(EntData* entity, std::int32_t* vertexCount, std::int32_t* facetCount);

// Negates the normals and turns every facet round (see ReverseFacetCorners)
// of a mesh, solid or kernel surface; false for other entities.
bool FlipFacets(EntData* entity);

// A new kernel surface whose builders' tolerance suits the construction
// type (set by the caller): 0.001 for the sweeps along rails and the
// conic sweeps that need it.
std::unique_ptr<ASurfClass> CreateSurfaceOfType(std::uint8_t constructionType);
