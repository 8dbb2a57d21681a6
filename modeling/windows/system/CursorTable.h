#pragma once
// The table of 130 pointer shapes that tools and palettes select by index.
#include <cstddef>
#include <cstdint>

#include "plat/shell.h"

constexpr int kCursorCount = 130;
// Set by the window procedures while the pointer is over a drawing or menu
// window's client area; selections take effect only then.
extern std::uint8_t CursorInClient;

// 0..129 select an entry; -1 loads the table, -2 empties it, -3 selects the
// entry remembered last again (the arrow when none was). 1 when the code was
// one of these, else 0.
int SetCursorShape(int code);
// The same for a dialog's own surface, which is no drawing window: the entry
// is shown whatever the pointer is over.
int SetDialogCursorShape(int code);
// The shape an entry shows, and the index remembered last (-1 none).
plat::CursorShape CursorTableEntry(int index);
int RememberedCursor();

// The program's own pointer pictures: PNG data and the hot spot.
struct CursorPicture {
  const std::uint8_t* png = nullptr;
  std::size_t size = 0;
  int hotX = 0, hotY = 0;
};
// Gives an entry's picture (false: the entry shows its standard shape). The
// shell installs it; without it every entry is a standard shape.
using CursorPictureSource = bool (*)(int index, CursorPicture* picture);
void SetCursorPictureSource(CursorPictureSource source);
