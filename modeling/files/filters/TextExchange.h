#pragma once
// Plain-text files both ways: the export writes one line per entity (a
// text's string, or its name when it has one; any other entity's name), the
// import lays the lines of a file out as a table of texts (files/TextTable.h).
#include <cstdint>

#include "base/FileSpec.h"

// scope 3: the selected entities; any other value: the visible ones. 0 when
// the file cannot be created.
std::int16_t ExportText(FileSpec file, std::int16_t scope);
// Into the current entity list: 1 when texts were placed. A file that is no
// text file is refused with a message.
std::int16_t ImportText(FileSpec& file);
// The text height in force for the next import (it lasts while the program
// runs).
double& TextImportHeight();
