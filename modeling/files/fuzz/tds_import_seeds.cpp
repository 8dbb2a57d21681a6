// Writes the seed corpus of the 3D Studio reader's fuzz target with the
// tests' chunk builder: a scaled mesh with materials and groups, two meshes
// sharing the tables, and a file without materials.
#include <cstdio>
#include <fstream>
#include <string>

#include "files/tests/TdsBuilder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: tds_import_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  using zoltest::TdsBuilder;
  TdsBuilder full;
  full.Scale(2);
  full.MaterialBytes("red", 255, 0, 0);
  full.MaterialFloats("blue", 0, 0, 1);
  full.Mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}, {{"red", {0, 1}}});
  full.Mesh({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{0, 1, 2}}, {{"blue", {0}}});
  TdsBuilder plain;
  plain.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  plain.MeshWithoutVertices();
  const std::pair<const char*, std::string> seeds[] = {{"materials.3ds", full.Bytes()}, {"plain.3ds", plain.Bytes()}};
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
