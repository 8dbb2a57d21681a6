// Writes the seed corpus of the STL reader's fuzz target: text files of one
// and two solids, and binary files in both byte orders and with a wrong count.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

void PutU32(std::string& s, std::uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * (big ? 3 - i : i))) & 0xFF));
}

std::string Binary(std::uint32_t count, std::uint32_t records, bool big) {
  std::string s(80, ' ');
  PutU32(s, count, big);
  for (std::uint32_t r = 0; r < records; ++r) {
    for (int k = 0; k < 12; ++k) PutU32(s, std::bit_cast<std::uint32_t>(static_cast<float>(k * (r + 1))), big);
    s += "  ";
  }
  return s;
}

const char kFacet[] =
    " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n endfacet\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: stl_import_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::pair<const char*, std::string> seeds[] = {
      {"text-one.stl", std::string("solid one\n") + kFacet + "endsolid one\n"},
      {"text-two.stl", std::string("solid a\n") + kFacet + "endsolid a\nsolid b\n" + kFacet + kFacet + "endsolid\n"},
      {"binary.stl", Binary(3, 3, false)},
      {"binary-big-endian.stl", Binary(3, 3, true)},
      {"binary-wrong-count.stl", Binary(9, 2, false)},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
