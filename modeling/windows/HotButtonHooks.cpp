#include "windows/HotButtonHooks.h"

#include "cad_entities/core/draw/HotButtonDraw.h"
#include "display/ScopedDC.h"
#include "display/ViewCommands.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "plat/window.h"
#include "ui/commands/PopUpClass.h"
#include "windows/system/ProgramWindows.h"

namespace {

// The button's label style: the dialog font at 10 pixels, no style bits.
constexpr FontChoice kLabelFont{10, 0, 0};

int MeasureLabel(const char* label) {
  if (const int width = MeasureText(kLabelFont, label); width > 0) return width;
  // Outside a redraw there is no current device: measure on the frame's.
  const plat::Wnd frame = FrameWindow();
  const plat::Dc dc = frame ? plat::GetDC(frame) : plat::Dc{};
  if (!dc) return 0;
  int width = 0;
  {
    ScopedDC device(dc);
    width = MeasureText(kLabelFont, label);
  }
  plat::ReleaseDC(frame, dc);
  return width;
}

}  // namespace

void InstallHotButtonHooks() {
  HotButtonClass::Hooks hooks;
  hooks.measureLabel = MeasureLabel;
  hooks.runViewMenuItem = [](short item) {
    ViewMenuCommand(item);
    return true;
  };
  hooks.fitAll = [] { return gCurView && gCurView->DoCommand(ViewClass::kFitCommand) != 0; };
  HotButtonClass::SetHooks(hooks);
  SetHotButtonFrameDrawer(DrawFramedBox);
}
