// Writes the seed corpus of the ClarisCAD reader's fuzz target into the
// folder given.
#include <cstdio>
#include <fstream>
#include <string>

#include "files/ClarisCad/fuzz/clariscad_reader_seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: clariscad_reader_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  for (const auto& [name, bytes] : ClarisCadReaderSeeds()) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
