// Writes the seed corpus of the typed-value fuzz target: one file per text
// of the expression language's forms.
//   eval_value_text_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: eval_value_text_seeds <folder>\n");
    return 2;
  }
  const char* const texts[] = {
      "2+3*4",        "(2+3)*4",          "-2^2",          "7%3",           "8/2^2",
      "1<=1 and 2>1", "0 or not 1 = 0",   "SIN(30)+SQRT(2)", "FACT(13)",    "RND(10)",
      "IF(1>0; 10; 20)+1", "IF(1; IF(0;1;2); 3)", "$a=5",  "$k=#3",         "$m=$a+1",
      "a*m",          "10mm",             "5' 3 1/2in",    "1 1/2",         "3/4.5",
      "2,5",          "1e3",              "1/0",           "$s=$s+1",       "pi*screenWd",
  };
  int n = 0;
  for (const char* text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".txt", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
