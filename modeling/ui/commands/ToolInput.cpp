#include "ui/commands/ToolInput.h"

#include "cad_entities/core/AppContext.h"
#include "ui/commands/Palettes.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"

bool GetToolEvent(short* x, short* y, unsigned char* key, short* buttons, short* window) {
  std::uint8_t k = kNoKey;
  ToolkitNextEvent(x, y, &k, buttons, window, kWaitMode);
  if (key) *key = k;
  if (k == 27) ToolChanged = 1;
  return k != kNoKey || (buttons && *buttons != 0);
}

void WaitForToolChange() {
  ShowStatusMessage(1, 1583, nullptr);
  while (ToolChanged == 0 && QuitRequested == 0) GetToolEvent(nullptr, nullptr, nullptr, nullptr, nullptr);
}
