#pragma once
// The pictures that menu items show in place of a text (the arrowhead styles
// and the fill-pattern swatches) and the pointer pictures, by picture id:
// PNG data made from the SVG drawings in menu_pictures/ when the program is
// built.
#include <cstddef>
#include <cstdint>

struct MenuPictureData {
  int id;
  const std::uint8_t* png;
  std::size_t size;
};
extern const MenuPictureData kMenuPictures[];
extern const int kMenuPictureCount;

// Null when the program has no picture of that id.
const MenuPictureData* FindMenuPicture(int id);
