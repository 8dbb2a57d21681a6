#pragma once
// The seed corpus of the text-table reader's fuzz target: a table
// with both directive lines and every line end, and a line of many fields.
#include <string>

#include "files/fuzz/SeedFiles.h"

inline SeedList TextTableReaderSeeds() {
  return SeedList{
      {"table.txt", "TextHeight,0.5\r\nColumnSpacing,1,2.5\nname,size,,colour\rbolt,10,steel\n\r  \nend"},
      {"fields.txt", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23\n"}};
}
