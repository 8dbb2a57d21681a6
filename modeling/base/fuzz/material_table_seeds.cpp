// Writes the seed corpus of the material table fuzz target: tables with
// several categories, repeated names and ids, bad numbers and long names.
//   material_table_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: material_table_seeds <folder>\n");
    return 2;
  }
  const std::string texts[] = {
      "[_Categories]\r\nMetals=0\r\nWoods=1\r\n[Metals]\r\nSteel=1\r\nAluminium=2\r\n[Metals.Steel]\r\n"
      "Density=0.2836\r\n[Woods]\r\nOak=1\r\n[Woods.Oak]\r\nDensity=0.0271\r\n",
      "[_Categories]\nA=0\nB=0\nC=x\nD=128\nE=-1\n[A]\nm=1\nM=1\nn=256\n[B]\nm=2\nk=0x10\n[A.m]\nDensity=abc\n",
      "[_Categories]\n" + std::string(300, 'c') + "=3\n[" + std::string(300, 'c') + "]\n" + std::string(300, 'n') +
          "=1\n",
      "[_Categories]\nX=2*3\n[X]\ny=1+1\n[X.y]\nDensity=1e308*10\n",
  };
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".ini", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
