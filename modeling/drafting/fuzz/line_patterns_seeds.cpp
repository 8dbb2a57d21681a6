// Writes the seed corpus of the line-pattern fuzz target: the shipped
// patterns, comments of both kinds, every field separator, short and long
// lines, more values than count and more entries than the table holds.
//   line_patterns_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: line_patterns_seeds <folder>\n");
    return 2;
  }
  std::string full;
  for (int i = 1; i <= 80; ++i) full += "P" + std::to_string(i) + ",_ _\nA,0.25,-0.125\n";
  const std::string texts[] = {
      ";; Dash patterns of pens\nDashed,__ __ __ __ __\nA,0.25,-0.125\nCenter,____ _ ____ _\n"
      "A,0.75,-0.125,0.125,-0.125\nHidden,_ _ _ _ _ _ _\nA,0.125,-0.0625\n",
      " ;x\nDash\nA,.5,-.25\nDsh\nA,1\nDot;. . .\r\nA 0 -0.1\r\nTwin,a\nA,1\nTwin,b\nA,2\n",
      "Long,_\nA,1,2,3,4,5,6,7,8,9,10,11\nEmpty,none\nA\nLast,_\n",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,PICTUREPICTUREPICTURE\nA;-1e300;1e-300;x;0\n" +
          std::string(300, 'n') + "\nA," + std::string(300, '9') + "\n",
      full,
  };
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".lin", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
