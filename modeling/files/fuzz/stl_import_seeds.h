#pragma once
// The seed corpus of the STL reader's fuzz target: text files of one
// and two solids, and binary files in both byte orders and with a wrong count.
#include <bit>
#include <cstdint>
#include <string>

#include "files/fuzz/SeedFiles.h"

namespace stl_import_seeds {

inline void PutU32(std::string& s, std::uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * (big ? 3 - i : i))) & 0xFF));
}

inline std::string Binary(std::uint32_t count, std::uint32_t records, bool big) {
  std::string s(80, ' ');
  PutU32(s, count, big);
  for (std::uint32_t r = 0; r < records; ++r) {
    for (int k = 0; k < 12; ++k) PutU32(s, std::bit_cast<std::uint32_t>(static_cast<float>(k * (r + 1))), big);
    s += "  ";
  }
  return s;
}

inline constexpr char kFacet[] =
    " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n endfacet\n";

}  // namespace stl_import_seeds

inline SeedList StlImportSeeds() {
  using namespace stl_import_seeds;
  return SeedList{
      {"text-one.stl", std::string("solid one\n") + kFacet + "endsolid one\n"},
      {"text-two.stl", std::string("solid a\n") + kFacet + "endsolid a\nsolid b\n" + kFacet + kFacet + "endsolid\n"},
      {"binary.stl", Binary(3, 3, false)},
      {"binary-big-endian.stl", Binary(3, 3, true)},
      {"binary-wrong-count.stl", Binary(9, 2, false)},
  };
}
