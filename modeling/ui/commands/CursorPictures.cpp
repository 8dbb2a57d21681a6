/*
 * Gives cursor table entries the program's own pictures. InstallCursorPictures registers Picture
 * as the table's source; Picture finds the id and hot spot through CursorPictureOf and the image
 * data through FindMenuPicture.
 */
#include "ui/commands/CursorPictures.h"

#include "ui/commands/MenuPictures.h"
#include "windows/system/CursorTable.h"

namespace {

struct Entry {
  int index, pictureId, hotX, hotY;
};
// Lenses take their hot spot at the lens centre, the others at the middle.
constexpr Entry kEntries[] = {{9, 7840, 16, 16},  {14, 7841, 13, 13},  {38, 7842, 16, 16},  {64, 7843, 13, 13},
                              {65, 7844, 13, 13}, {114, 7845, 16, 16}, {124, 7846, 16, 16}, {125, 7847, 16, 16}};

// The result is written only after both lookups succeed, so it is unchanged on false.
bool Picture(int index, CursorPicture* picture) {
  int id = 0, x = 0, y = 0;
  if (!picture || !CursorPictureOf(index, &id, &x, &y)) return false;
  const MenuPictureData* data = FindMenuPicture(id);
  if (!data) return false;
  picture->png = data->png;
  picture->size = data->size;
  picture->hotX = x;
  picture->hotY = y;
  return true;
}

}  // namespace

// Each output may be null, and none is written when the index has no entry.
bool CursorPictureOf(int index, int* pictureId, int* hotX, int* hotY) {
  for (const Entry& e : kEntries) {
    if (e.index != index) continue;
    if (pictureId) *pictureId = e.pictureId;
    if (hotX) *hotX = e.hotX;
    if (hotY) *hotY = e.hotY;
    return true;
  }
  return false;
}

void InstallCursorPictures() { SetCursorPictureSource(Picture); }
