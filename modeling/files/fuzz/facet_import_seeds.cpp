// Writes the seed corpus of the facet file reader's fuzz target with the
// program's own writer: triangles, a quad among triangles, two objects.
#include <cstdio>
#include <fstream>
#include <string>

#include "files/FacetFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: facet_import_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const DPt3D v[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5f}};
  const std::string triangles = FacetObjectText("triangles", v, 4, {{0, 1, 2, -1}, {0, 2, 3, -1}}, 3);
  const std::string quad = FacetObjectText("quad", v, 4, {{0, 1, 2, 3}, {0, 2, 3, -1}}, -1);
  const std::pair<const char*, std::string> seeds[] = {
      {"triangles.fac", FacetHeaderText("seed", 1) + triangles},
      {"quad.fac", FacetHeaderText("seed", 1) + quad},
      {"two.fac", FacetHeaderText("seed", 2) + triangles + quad},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
