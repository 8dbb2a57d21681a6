// Writes the seed corpus of the surface grid fuzz target: grids that read,
// with blank, comment and Windows line ends, and the refusals' shapes.
//   point_grid_seeds <folder>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: point_grid_seeds <folder>\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::string wave = "12 9\n";
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 9; ++j) wave += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string((i * j) % 5) + ".25\n";
  const std::vector<std::pair<const char*, std::string>> seeds = {
      {"six.dat", "2 3\n0 0 0\n\n# comment\n0 1 0.5\n0 2 0\r\n1 0 0\n1 1 -0.25\n1 2.5 1e-3\n"},
      {"wave.dat", wave},
      {"seven.dat", "2 3\n0 0 0\n0 1 0\n0 2 0\n1 0 0\n1 1 0\n1 2 0\n2 2 2\n"},
      {"header.dat", "2\n0 0 0\n"},
      {"huge.dat", "4000000000 4000000000\n0 0 0\n"},
      {"long.dat", "2 2\n" + std::string(300, ' ') + "0 0 0\n"},
  };
  int written = 0;
  for (const auto& [name, text] : seeds) {
    std::FILE* f = std::fopen((folder + name).c_str(), "wb");
    if (!f) continue;
    if (std::fwrite(text.data(), 1, text.size(), f) == text.size()) ++written;
    std::fclose(f);
  }
  std::printf("%d seed grids written to %s\n", written, folder.c_str());
  return written == static_cast<int>(seeds.size()) ? 0 : 1;
}
