// Writes the seed corpus of the BMP info header fuzz target: a file of each
// header size, depth, row order and run-length kind the readers' tests use.
//   bmp_headers_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "renderkit/tests/BmpFileKinds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bmp_headers_seeds <folder>\n");
    return 2;
  }
  using bmpkinds::Kind;
  const Kind kinds[] = {
      {"v5 alpha", 124, 32, bmpkinds::kBitFields, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0},
      {"v5 alpha top down", 124, 32, bmpkinds::kBitFields, true, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 0},
      {"v4 565", 108, 16, bmpkinds::kBitFields, false, {0xF800, 0x07E0, 0x001F, 0}, 0},
      {"v3 alpha", 56, 32, bmpkinds::kBitFields, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0},
      {"v2", 52, 32, bmpkinds::kBitFields, false, {0xFF0000, 0xFF00, 0xFF, 0}, 0},
      {"v5 24", 124, 24, bmpkinds::kRgb, true, {0, 0, 0, 0}, 0},
      {"v5 555", 124, 16, bmpkinds::kRgb, false, {0x7C00, 0x03E0, 0x001F, 0}, 0},
      {"v5 8", 124, 8, bmpkinds::kRgb, false, {0, 0, 0, 0}, 0},
      {"v5 4", 124, 4, bmpkinds::kRgb, true, {0, 0, 0, 0}, 0},
      {"v5 1", 124, 1, bmpkinds::kRgb, false, {0, 0, 0, 0}, 0},
      {"v1 fields", 40, 32, bmpkinds::kBitFields, false, {0xFF0000, 0xFF00, 0xFF, 0}, 0},
      {"v5 rle8", 124, 8, bmpkinds::kRle8, false, {0, 0, 0, 0}, 0},
      {"v4 rle4", 108, 4, bmpkinds::kRle4, false, {0, 0, 0, 0}, 0},
  };
  int n = 0;
  for (const Kind& kind : kinds) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".bmp", std::ios::binary);
    file << bmpkinds::File(kind);
    if (!file) return 1;
  }
  return 0;
}
