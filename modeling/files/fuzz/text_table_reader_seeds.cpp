// Writes the seed corpus of the text-table reader's fuzz target: a table
// with both directive lines and every line end, and a line of many fields.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: text_table_reader_seeds <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::pair<const char*, std::string> seeds[] = {
      {"table.txt", "TextHeight,0.5\r\nColumnSpacing,1,2.5\nname,size,,colour\rbolt,10,steel\n\r  \nend"},
      {"fields.txt", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23\n"}};
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder + name, std::ios::binary);
    out << bytes;
    if (!out) return 1;
  }
  return 0;
}
