// Writes the seed corpus of the object-file reader's fuzz target with the
// tests' chunk builder: two coloured objects with a group, a hole and an
// unknown chunk, and a file cut inside its object.
#include <cstdio>
#include <fstream>
#include <string>

#include "files/tests/CobBuilder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: cob_reader_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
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
  const std::pair<const char*, std::string> seeds[] = {{"objects.cob", full}, {"cut.cob", full.substr(0, full.size() / 2)}};
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
