/*
 * Draws a sound as a filled square or its picture, depending on the mode, then adds the common
 * entity marks.
 */
#include "cad_entities/core/draw/SoundDraw.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/SoundClass.h"

void DrawSoundGeometry(SoundClass* sound, short mode) {
  if (!sound || !sound->HasPoint() || !gCurView) return;
  // Must come before the pen is set, so that a selected sound gets the pen of mode 10; other
  // incoming modes pass unchanged.
  if (mode == 1 && sound->Header.Selected) mode = 10;
  if (globals) globals->DrewOnScreen = 1;
  short x = 0, y = 0;
  ViewClass::ModelToScreen(gCurView, sound->Pts[0], &x, &y);
  EntData::SetDrawPen(sound, mode, nullptr);
  const int size = SoundClass::kSymbolPixels;
  if (mode == 2 || mode == -2)
    FillRectStyle(5, x, y, x + size, y + size, 0);
  else if (mode == 0)
    FillRectStyle(1, x, y, x + size, y + size, 0);
  else
    DrawBitmapInRect(1, x, y, x + size, y + size, sound->SymbolPicture(), false);
  DrawEntityMarks(sound, mode);
}
