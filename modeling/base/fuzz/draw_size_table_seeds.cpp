// Writes the seed corpus of the sheet size table fuzz target: inch and
// metric sheets, scales as expressions, repeated and long keys, bad numbers.
//   draw_size_table_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_size_table_seeds <folder>\n");
    return 2;
  }
  const std::string texts[] = {
      "[_EnglishDrawingSizes]\nLetter=10\nANSI B=21\n[_MetricDrawingSizes]\nA4=40\n[_DrawingScales]\n1:1=1\n"
      "1:2=1/2\n[Letter]\nWidth=8.5\nHeight=11\n[ANSI B]\nWidth=17\nHeight=11\n[A4]\nWidth=210\nHeight=297\n",
      "[_EnglishDrawingSizes]\nA=1\na=2\nB=x\nC=1e308*10\n[A]\nWidth=nan\nHeight=inf\n[C]\nWidth=1e9\n"
      "Height=-3\n[_DrawingScales]\nx=$v=2\ny=2 apples\nz=0\nw=-1\n",
      "[_MetricDrawingSizes]\n" + std::string(300, 'k') + "=3\n[" + std::string(300, 'k') + "]\nWidth=10mm\n"
          "Height=2*3\n",
  };
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".ini", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
