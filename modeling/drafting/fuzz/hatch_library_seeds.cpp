// Writes the seed corpus of the hatch-pattern fuzz target: a library of the
// shipped form, the three roots, sections that name themselves, long lists
// of line families, odd pattern specs and numbers with unit words.
//   hatch_library_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hatch_library_seeds <folder>\n");
    return 2;
  }
  const std::string family =
      "[Diag45]\nLayerHeight=0.125\nLayerRotation=45\nOrigXOffset=0\nOrigYOffset=0\nLineCnt=1\n"
      "LineSpacing=0\nPatternSpec=SOLID\n\n";
  std::string many = "[UserHatch]\nMany=Many families\n\n[Many]\nHatchLayers=";
  for (int i = 0; i < 80; ++i) many += (i ? ", " : "") + std::string("Diag45");
  many += "\n\n" + family;
  const std::string texts[] = {
      "[Standards]\nMech=Mechanical\n\n[Mech]\nMetals=Metals\n\n[Metals]\nISOIron=Cast iron\nSteel=Steel\n\n"
      "[ISOIron]\nName=Cast iron\nHatchLayers=Diag45\nDefHatchScale=0.125in\n\n"
      "[Steel]\nHatchLayers=Diag45, Dashed\nDefHatchScale=3mm\nDefHatchRotation=90\n\n" +
          family +
          "[Dashed]\nLayerHeight=0.25\nLayerRotation=-45\nLineCnt=3\nLineSpacing=0.02\n"
          "PatternSpec=0.1, -0.05, 0, -0.05\n",
      "[UserStandard]\nG=Group\n\n[G]\nP=Pattern\n\n[P]\nHatchLayers=Diag45\n\n" + family,
      many,
      "[Standards]\nLoop=Loop\n\n[Loop]\nLoop=Loop\nStandards=Back\n",
      "[UserHatch]\nBad=Bad\n\n[Bad]\nHatchLayers=Zero, , Neg\nDefHatchScale=1e308\nDefHatchRotation=nan\n\n"
      "[Zero]\nLayerHeight=0\n\n[Neg]\nLayerHeight=-1\nPatternSpec=DASHED\nLineCnt=99999999\n",
      "[UserHatch]\n" + std::string(300, 'k') + "=" + std::string(300, 't') + "\n",
      "",
  };
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".ini", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
