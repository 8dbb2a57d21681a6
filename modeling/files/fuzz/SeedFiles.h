#pragma once
// The seed corpus of a fuzz target as names and bytes, and the writing of it
// into the folder its seed program is given. The mutation tests damage the
// same seeds.
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using SeedList = std::vector<std::pair<std::string, std::string>>;

// main of a seed program: 0 when every seed was written, 2 on a wrong call.
inline int WriteSeedFiles(int argc, char** argv, const char* program, const SeedList& seeds) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s <folder>\n", program);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
