// Writes the seed corpus of the fuzz target into the folder given.
#include "files/fuzz/ai_reader_seeds.h"

int main(int argc, char** argv) { return WriteSeedFiles(argc, argv, "ai_reader_seeds", AiReaderSeeds()); }
