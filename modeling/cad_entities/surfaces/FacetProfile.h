#pragma once
// The facets of a mesh, solid or kernel surface as one set of arrays: the
// facet records with vertex and normal indices into single-precision
// points and normals (three floats each).
#include <vector>

#include "math/FacetRecord.h"

class EntData;

struct FacetProfile {
  std::vector<FacetRecord> facets;
  std::vector<float> points;
  std::vector<float> normals;
  int PointCount() const { return static_cast<int>(points.size() / 3); }
  int NormalCount() const { return static_cast<int>(normals.size() / 3); }
};

// Facet modes: 1 facets the body again, 2 only when it has no facets yet.
constexpr int kProfileRefacet = 1;
constexpr int kProfileWhenMissing = 2;

// A mesh gives its own arrays; a solid or kernel surface first makes sure
// its face list exists (by the mode) and gives the arrays of every face in
// order. With no out it only makes sure the facets exist. False for any
// other entity, for facets that index past their arrays and when no facets
// could be made.
bool SurfToolHelper_GetProfile(EntData* entity, FacetProfile* out, int facetMode);
