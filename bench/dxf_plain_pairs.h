#pragma once
// A drawing of lines as a version-2000 writer puts them (handles, owners,
// subclass markers), and the plain reading of a drawing's group-code pairs
// the DXF benchmarks measure against: a std::getline loop that parses the
// code and keeps the value as a string.
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline void WriteDxfLines(const std::string& path, int count) {
  std::ofstream out(path, std::ios::binary);
  out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < count; ++i)
    out << "  0\nLINE\n  5\n" << std::hex << (i + 256) << std::dec << "\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n"
        << i << ".0\n 20\n0.0\n 30\n0.0\n 11\n" << i << ".0\n 21\n1.0\n 31\n0.0\n";
  out << "  0\nENDSEC\n  0\nEOF\n";
}

// The number of pairs read.
inline std::size_t ReadPlainPairs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::pair<int, std::string>> all;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value))
    all.emplace_back(static_cast<int>(std::strtol(code.c_str(), nullptr, 10)), value);
  return all.size();
}

}  // namespace bench
