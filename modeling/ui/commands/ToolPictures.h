#pragma once
// The program's tool pictures by picture id: each tool's raised picture at
// its id and its pressed picture at id + 12000, made from the SVG drawings
// in pictures/ when the program is built.
#include <cstddef>
#include <cstdint>

#include "plat/gdi.h"

struct ToolPictureData {
  int id;
  const std::uint8_t* png;
  std::size_t size;
};
extern const ToolPictureData kToolPictures[];
extern const int kToolPictureCount;

// The picture's bitmap, decoded on first use and kept until
// FreeToolPictures; 0 when the program has no picture of that id.
plat::Bitmap ToolPicture(int id);
// A new bitmap the caller deletes (the drawing layer's resource source):
// the tool picture, else the menu picture of that id.
plat::Bitmap NewToolPictureBitmap(int id);
void FreeToolPictures();
