// Writes the seed corpus of the fuzz target into the folder given.
#include "files/fuzz/facet_import_seeds.h"

int main(int argc, char** argv) { return WriteSeedFiles(argc, argv, "facet_import_seeds", FacetImportSeeds()); }
