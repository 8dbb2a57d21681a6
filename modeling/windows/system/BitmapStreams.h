#pragma once
// Bitmaps inside model records: as embedded BMP pictures and as colour
// planes; renaming files.
#include <cstdio>
#include <string>

#include "base/ColorPlanes.h"
#include "plat/gdi.h"

// Writes the bitmap as a BMP picture at the stream's position.
bool WriteBitmapToStream(std::FILE* stream, plat::Bitmap bitmap);
// Reads a BMP picture from the stream's position into a new bitmap; a damaged
// or oversized header is refused (false, nothing made, the stream where it was).
bool ReadBitmapFromStream(std::FILE* stream, plat::Bitmap* out);

// Splits the bitmap into red, green and blue planes, coded when asked.
bool BitmapToRGBPlanes(plat::Bitmap bitmap, ColorPlane planes[3], bool compress);
// A width x height bitmap from the planes; black when fill is clear.
bool CreateBitmapFromRGBPlanes(const ColorPlane planes[3], int width, int height, plat::Bitmap* out, bool fill);

// True when renamed; an existing new name is never replaced. On failure a
// beep and false.
bool RenameFile(const std::string& oldPath, const std::string& newPath);
