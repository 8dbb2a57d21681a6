#pragma once
// The seed corpus of the object-file reader's fuzz target with the
// tests' chunk builder: two coloured objects with a group, a hole and an
// unknown chunk, and a file cut inside its object.
#include <string>

#include "files/fuzz/SeedFiles.h"
#include "files/tests/CobBuilder.h"

inline SeedList CobReaderSeeds() {
  using zoltest::CobBuilder;
  const std::vector<Pt3D> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::string full = CobBuilder()
                               .Group("parts")
                               .Object("plate", square, {{{0, 1, 2, 3}}, {{0, 1, 2}, 8}, {{0, 2, 3}}})
                               .Material(1, 0.5f, 0)
                               .Chunk("BitM", std::string(16, 'x'))
                               .Object("second", square, {{{3, 2, 1}}}, {2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 1})
                               .End()
                               .Bytes();
  return SeedList{{"objects.cob", full}, {"cut.cob", full.substr(0, full.size() / 2)}};
}
