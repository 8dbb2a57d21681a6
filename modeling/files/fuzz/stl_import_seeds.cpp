// Writes the seed corpus of the fuzz target into the folder given.
#include "files/fuzz/stl_import_seeds.h"

int main(int argc, char** argv) { return WriteSeedFiles(argc, argv, "stl_import_seeds", StlImportSeeds()); }
