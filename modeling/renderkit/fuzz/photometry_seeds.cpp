// Writes the seed corpus of the photometric file fuzz target: files of each
// horizontal symmetry, with and without the format line and keywords, with
// an included tilt block, comma-separated numbers and a lower half only.
//   photometry_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: photometry_seeds <folder>\n");
    return 2;
  }
  const std::string files[] = {
      "IESNA:LM-63-2002\n[TEST] seed\n[MANUFAC] none\nTILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n1 1 60\n0 45 90\n0\n"
      "100 80 10\n",
      "[TEST] quadrant\nTILT=NONE\n1 -1 2.5 2 3 1 1 0.5 0.5 0\r\n1.0 1.0 20\r\n0 90\r\n0 45 90\r\n50 0\r\n40 0\r\n"
      "30 0\r\n",
      "IESNA91\nTILT=INCLUDE\n1\n3\n0 45 90\n1 0.9 0.8\n1,1000,1,2,2,1,2,0,0,0\n1,1,10\n90,180\n0,180\n0,100\n0,50\n",
      "IESNA:LM-63-1995\nTILT=lamp.tlt\n2 500 1 2 5 1 2 0.3 0.3 0.1\n1 1 100\n0 180\n0 90 180 270 360\n10 0 20 0 "
      "30 0 20 0 10 0\n",
      "TILT=NONE\n1 1000 1 2 3 1 2 0 0 0\n1 1 10\n0 90\n90 180 270\n5 5\n9 1\n5 5\n",
  };
  int n = 0;
  for (const std::string& text : files) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".ies", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
