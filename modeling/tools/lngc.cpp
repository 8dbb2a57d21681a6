// Build tool: compiles a master text into a ".lng" language file.
//   zol_lngc <master text> <output .lng> <report file>
#include <cstdio>

#include "base/LanguageCompiler.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: zol_lngc <master text> <output .lng> <report file>\n", stderr);
    return 2;
  }
  if (CompileMasterText(argv[1], argv[2], argv[3]) != 1) {
    std::fprintf(stderr, "zol_lngc: cannot compile %s into %s (see %s)\n", argv[1], argv[2], argv[3]);
    return 1;
  }
  return 0;
}
