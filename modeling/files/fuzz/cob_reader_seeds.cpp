// Writes the seed corpus of the fuzz target into the folder given.
#include "files/fuzz/cob_reader_seeds.h"

int main(int argc, char** argv) { return WriteSeedFiles(argc, argv, "cob_reader_seeds", CobReaderSeeds()); }
