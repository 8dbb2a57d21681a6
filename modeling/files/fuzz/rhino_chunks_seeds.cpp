// Writes the seed corpus of the 3DM chunk look's fuzz target: files of both
// length widths with a table of two records, a short chunk and the end.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Little(std::uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string Chunk(std::uint32_t code, const std::string& data, int lengthBytes) {
  return Little(code, 4) + Little(data.size(), lengthBytes) + data;
}

std::string Model(const char* version, int lengthBytes) {
  std::string s = std::string("3D Geometry File Format ") + version;
  s += Chunk(0x00000001u, "a comment", lengthBytes);
  const std::string records = Chunk(0x20000070u, "one", lengthBytes) + Chunk(0x20000070u, "two", lengthBytes) +
                              Little(0x80000001u, 4) + Little(7, lengthBytes);
  s += Chunk(0x10000013u, records, lengthBytes);
  s += Chunk(0x00007FFFu, Little(0, lengthBytes), lengthBytes);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: rhino_chunks_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::pair<const char*, std::string> seeds[] = {{"version-4.3dm", Model("       4", 4)},
                                                       {"version-80.3dm", Model("      80", 8)}};
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
