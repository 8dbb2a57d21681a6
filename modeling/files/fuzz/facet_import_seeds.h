#pragma once
// The seed corpus of the facet file reader's fuzz target with the
// program's own writer: triangles, a quad among triangles, two objects.
#include <string>

#include "files/FacetFile.h"
#include "files/fuzz/SeedFiles.h"

inline SeedList FacetImportSeeds() {
  const DPt3D v[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5f}};
  const std::string triangles = FacetObjectText("triangles", v, 4, {{0, 1, 2, -1}, {0, 2, 3, -1}}, 3);
  const std::string quad = FacetObjectText("quad", v, 4, {{0, 1, 2, 3}, {0, 2, 3, -1}}, -1);
  return SeedList{
      {"triangles.fac", FacetHeaderText("seed", 1) + triangles},
      {"quad.fac", FacetHeaderText("seed", 1) + quad},
      {"two.fac", FacetHeaderText("seed", 2) + triangles + quad},
  };
}
