#pragma once
// The seed corpus of the 3D Studio reader's fuzz target with the
// tests' chunk builder: a scaled mesh with materials and groups, two meshes
// sharing the tables, and a file without materials.
#include <string>

#include "files/fuzz/SeedFiles.h"
#include "files/tests/TdsBuilder.h"

inline SeedList TdsImportSeeds() {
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
  return SeedList{{"materials.3ds", full.Bytes()}, {"plain.3ds", plain.Bytes()}};
}
