#include "cad_entities/core/draw/HotButtonDraw.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr short kLabelSize = 10;
constexpr int kLabelInset = 5;
constexpr short kRaisedFrame = 0;

ButtonFrameFn gFrameDrawer = nullptr;

}  // namespace

void SetHotButtonFrameDrawer(ButtonFrameFn draw) { gFrameDrawer = draw; }

void DrawHotButtonGeometry(HotButtonClass* button, short mode) {
  if (!button || !button->HasCentre() || !gCurView) return;
  // Drawn over the scene in 2D only, and never printed.
  if (globals && (globals->Printing || globals->DrawingInGL)) return;
  if (globals) globals->DrewOnScreen = 1;
  EntData::SetDrawPen(button, mode, nullptr);
  short x = 0, y = 0;
  ViewClass::ModelToScreen(gCurView, button->Pts[0], &x, &y);
  const HotButtonClass::Box box = button->ScreenBox(x, y);
  SelectFont(FontTable::InterfaceFontIndex(), kLabelSize, 0);
  if (mode == 0) {
    SetPenColor(gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255});
    // The frame takes the right and bottom pixels too: they go with it.
    FillRectStyle(2, box.left, box.top, box.right + 1, box.bottom + 1, 0);
  } else if (mode == 2 || mode == -2) {
    DrawRectFrame(box.left, box.top, box.right, box.bottom);
  } else {
    // A raised button, then the label in the pen.
    if (gFrameDrawer) {
      gFrameDrawer(static_cast<short>(box.left), static_cast<short>(box.top), static_cast<short>(box.right),
                   static_cast<short>(box.bottom), kRaisedFrame);
      EntData::SetDrawPen(button, mode, nullptr);
    } else {
      FillRectStyle(-1, box.left, box.top, box.right, box.bottom, 0);
      EntData::SetDrawPen(button, mode, nullptr);
      DrawRectFrame(box.left, box.top, box.right, box.bottom);
    }
    DrawTextAt(box.left + kLabelInset, y + kLabelInset, button->Own.Label);
  }
}
