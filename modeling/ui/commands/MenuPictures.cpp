/*
 * Finds a menu picture by scanning the table for its id.
 */
#include "ui/commands/MenuPictures.h"

const MenuPictureData* FindMenuPicture(int id) {
  for (int i = 0; i < kMenuPictureCount; ++i)
    if (kMenuPictures[i].id == id) return &kMenuPictures[i];
  return nullptr;
}
