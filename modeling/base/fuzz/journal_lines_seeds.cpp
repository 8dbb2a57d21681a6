// Writes the seed corpus of the journal fuzz target: journals of each kind
// of line.
//   journal_lines_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

// Returns 2 for a wrong call and 1 when a file cannot be written. The folder must exist, since
// ofstream does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: journal_lines_seeds <folder>\n");
    return 2;
  }
  // The last text holds malformed lines: eight numbers, 2147483648, which is one above the largest
  // signed 32-bit value, and an end without a line break.
  const char* const texts[] = {
      "0 0 0 0 0  0 0  \n1 0 512 100 0  30 40  \n",
      "3 7 258 900 97  12 40 Keyboard hit, char=a\r\n",
      "0 22226 33283 1 0  0 0  \nNODELAY\n1 0 512 5 0  30 40  \nRESTOREDELAY\n",
      "WINDOWNOTE:10 10 210 60:-100:First/Second\nNOTE:-1 40:0:Title\nTOOLTIP:5 5:10:tip\n",
      "DELAY:7\nFONTSIZE:12\nFONTTYPE:Sans\nLOADJOURN:inner.mj\nLOADTW:part.zol\nDEFAULTSTART\nREPAINT\n",
      "1 2 3 4 5  6 7 8\n2147483648 0 0 0 0  0 0\nNOTE::::::::::::::::::::::::::::\nlast without end",
  };
  int n = 0;
  for (const char* text : texts) {
    // Binary mode keeps the "\r\n" line ends as written.
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".mj", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
