// Writes the seed corpus of the attribute-template fuzz target: the shipped
// templates, every keyword in both cases, lines of one, two and three
// fields, CR LF ends, long lines cut inside a character and more items than
// a set holds.
//   attribute_templates_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: attribute_templates_seeds <folder>\n");
    return 2;
  }
  const char* keywords[] = {"perimeter", "area", "cgx",   "volume", "float", "integer", "string", "weight", "density",
                            "sum",       "qty",  "index", "layer",  "cgy",   "cgz",     "name",   "material"};
  std::string every = "Every keyword\n";
  std::string upper = "UPPER\r\n";
  for (const char* k : keywords) {
    every += std::string("Item ") + k + "," + k + "\n";
    std::string u = k;
    for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    upper += u + "," + u + "\r\n";
  }
  std::string longName;
  for (int i = 0; i < 40; ++i) longName += "\xE2\x82\xAC";
  const std::string texts[] = {
      "Parts List\nNo.,index\nPart Number,integer\nDescription,string\nMaterial,material\nPart Name,name\n"
      "Layer,layer\nQty,qty\nUnit Weight,weight\nTotal Weight,sum\n",
      "Geometry\nItem,index\nNote,float\nPerimeter,perimeter\nArea,area\nVolume,volume\nDensity,density\n"
      "CG X,cgx\nCG Y,cgy\nCG Z,cgz\n",
      every,
      upper,
      "Odd lines\none\na,b,c\n,,\n,float\nname,\n\n\r\nA,,qty\n",
      longName + "\n" + longName + longName + longName + ",float\n" + std::string(300, 'x') + ",string\n",
      "Only a name\n",
      "",
  };
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".bom", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
