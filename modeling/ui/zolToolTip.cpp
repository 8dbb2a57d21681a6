#include "ui/zolToolTip.h"

#include <string>

#include "base/Log.h"

namespace {

std::string gToolTip;

}  // namespace

void HideToolTip(short) { gToolTip.clear(); }

void ShowToolTip(plat::Wnd, std::int32_t, int, int, const char* text) {
  if (!text || !*text) {
    HideToolTip(1);
    return;
  }
  if (gToolTip != text) Log::Trace(std::string("Tooltip window not available: ") + text);
  gToolTip = text;
}

const char* LastToolTip() { return gToolTip.c_str(); }
