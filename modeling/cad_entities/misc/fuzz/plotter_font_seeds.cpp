// Writes the seed corpus of the stroke font fuzz target: the program's own
// stroke font and small files with every kind of line.
//   plotter_font_seeds <folder>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>


int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plotter_font_seeds <folder>\n");
    return 2;
  }
  const char* const texts[] = {
      "# comment\n65 0.7\n1\n2 1\n0 0\n1 1\n",
      " # second column comment\n66 0.9\n2\n5 2\n0 0 1 0 2 0 3 0 4 0\n3 7\n0 0\n0.5 0.5\n1 1 rest\n",
      "32 0.7\n0\n65 0.5\n0\n65 0.25\n1\n1 1\n0.5 0.5\r\n",
      "255 0.7\n0\n",
      "67 0.7\n11\n",
  };
  const std::string folder = argv[1];
  int n = 0;
  for (const char* text : texts) {
    std::ofstream file(folder + "/seed" + std::to_string(n++) + ".txt", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  std::ifstream font(std::string(ZOL_DATA_SOURCE_DIR) + "/Environ/plotter.txt", std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>()};
  std::ofstream copy(folder + "/plotter.txt", std::ios::binary);
  copy << whole;
  return whole.empty() || !copy ? 1 : 0;
}
