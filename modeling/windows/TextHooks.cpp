#include "windows/TextHooks.h"

#include "cad_entities/core/EntFonts.h"
#include "display/ScopedDC.h"
#include "display/Win2D.h"
#include "drafting/TextClass.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

// Runs the measure on the current device, or outside a redraw on the frame's.
template <class Measure>
bool OnDevice(Measure measure) {
  if (measure()) return true;
  const plat::Wnd frame = FrameWindow();
  const plat::Dc dc = frame ? plat::GetDC(frame) : plat::Dc{};
  if (!dc) return false;
  bool done = false;
  {
    ScopedDC device(dc);
    done = measure();
  }
  plat::ReleaseDC(frame, dc);
  return done;
}

bool AscentDescent(short fontId, short pixelSize, std::uint8_t styleBits, int* ascent, int* descent) {
  return OnDevice([&] {
    *ascent = *descent = 0;
    SelectFont(fontId, pixelSize, styleBits);
    GetFontAscentDescent(ascent, descent);
    return *ascent + *descent > 0;
  });
}

int MeasureString(short fontId, short pixelSize, std::uint8_t styleBits, const std::string& text) {
  int width = 0;
  OnDevice([&] {
    width = MeasureText(FontChoice{pixelSize, fontId, styleBits}, text.c_str());
    return width > 0;
  });
  return width;
}

}  // namespace

void InstallTextHooks() {
  TextClass::Hooks hooks;
  hooks.fontAscentDescent = AscentDescent;
  hooks.measureText = MeasureString;
  TextClass::SetHooks(hooks);
  SetEntityFontQuery(TextFontOf);
}
