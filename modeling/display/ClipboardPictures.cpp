#include "display/ClipboardPictures.h"

#include <cstdlib>

#include "display/Win2D.h"
#include "plat/shell.h"
#include "plat/win32_values.h"

bool CopyScreenRectToClipboard(int x1, int y1, int x2, int y2) {
  const plat::Dc dc = CurrentDC();
  const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
  if (!dc || w == 0 || h == 0) return false;
  const plat::Bitmap bitmap = plat::CreateBitmap(w, h);
  const plat::Dc memory = plat::CreateMemoryDc(bitmap);
  bool done = false;
  if (memory) {
    done = plat::CopyDcPixels(memory, {0, 0, w, h}, dc, {x1, y1}, plat::SRCCOPY);
    plat::DeleteDc(memory);
    done = done && plat::SetClipboardBitmap(bitmap);
  }
  plat::DeleteBitmap(bitmap);
  return done;
}

bool ClipboardHoldsPicture() { return plat::ClipboardHasPicture(); }
