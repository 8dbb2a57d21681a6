#pragma once
// A BMP file read into a picture (0x00RRGGBB pixels, rows top-down) through
// the program's BMP file reader.
#include <string>

#include "base/BmpStream.h"

// False (the picture empty, the reason in *why when given) when the file
// cannot be read.
bool ReadBmpFile(const std::string& path, BmpPicture& out, BmpError* why = nullptr);
