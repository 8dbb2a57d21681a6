// Writes the seed corpus of the fuzz target into the folder given.
#include "files/fuzz/text_table_reader_seeds.h"

int main(int argc, char** argv) { return WriteSeedFiles(argc, argv, "text_table_reader_seeds", TextTableReaderSeeds()); }
