/*
 * Chooses the pointer's look from a table index and remembers the last index taken. SetCursorShape
 * handles both the indexes and the negative control codes, and Show puts the entry on screen,
 * trying an installed picture first and falling back to the standard shape. Selections need
 * CursorInClient set, and until the table is loaded they show the arrow.
 */
#include "windows/system/CursorTable.h"

#include <array>

std::uint8_t CursorInClient = 0;

namespace {

using plat::CursorShape;

// The program's own cursor pictures are drawing and picking shapes; the
// standard shapes serve for them, the sizing entries keep their system shapes.
CursorShape ShapeOf(int index) {
  if (index == 0) return CursorShape::Arrow;
  if (index == 1 || index == 10) return CursorShape::Wait;
  if (index == 115 || index == 116) return CursorShape::SizeAll;
  if (index == 117) return CursorShape::SizeNWSE;
  if (index == 118) return CursorShape::SizeNS;
  if (index == 119) return CursorShape::SizeWE;
  if (index == 120) return CursorShape::SizeNESW;
  if (index == 9 || index == 114) return CursorShape::IBeam;
  if (index >= 15 && index <= 18) return CursorShape::PointingHand;
  return CursorShape::Cross;
}

bool gLoaded = false;
int gRemembered = -1;
CursorPictureSource gPictures = nullptr;

// The entry's picture when it has one, else its shape.
void Show(int index) {
  if (!gLoaded || index < 0) {
    // The pointer is set only when it differs from what is shown now; the same holds for pictures
    // and shapes below.
    if (plat::CursorPictureNow() >= 0 || plat::CursorShapeNow() != CursorShape::Arrow)
      plat::SetCursorShapeNow(CursorShape::Arrow);
    return;
  }
  CursorPicture picture;
  if (gPictures && gPictures(index, &picture)) {
    if (plat::CursorPictureNow() == index) return;
    if (plat::SetCursorPictureNow(index, picture.png, picture.size, picture.hotX, picture.hotY)) return;
  }
  const CursorShape shape = ShapeOf(index);
  if (plat::CursorPictureNow() >= 0 || plat::CursorShapeNow() != shape) plat::SetCursorShapeNow(shape);
}

}  // namespace

void SetCursorPictureSource(CursorPictureSource source) { gPictures = source; }

int SetCursorShape(int code) {
  if (code >= 0 && code < kCursorCount) {
    // Outside a client area the code still counts as handled, but nothing is shown or remembered.
    if (!CursorInClient) return 1;
    Show(code);
    // Remembered even while the table is not loaded: after code 9, then -1, code -3 shows entry 9.
    gRemembered = code;
    return 1;
  }
  switch (code) {
    case -1: gLoaded = true; return 1;
    case -2: gLoaded = false; return 1;
    case -3:
      if (gRemembered >= 0 && gLoaded)
        Show(gRemembered);
      else
        plat::SetCursorShapeNow(CursorShape::Arrow);
      return 1;
    default: return 0;
  }
}

int SetDialogCursorShape(int code) {
  // The flag is raised just for this call and then put back, so the window procedures' own setting
  // survives.
  const std::uint8_t saved = CursorInClient;
  CursorInClient = 1;
  const int done = SetCursorShape(code);
  CursorInClient = saved;
  return done;
}

plat::CursorShape CursorTableEntry(int index) { return ShapeOf(index); }
int RememberedCursor() { return gRemembered; }
