#include "ui/commands/Palettes.h"

#include <string>

#include "acis/AcisKernel.h"
#include "acis/KernelNotices.h"
#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gMainPalette = nullptr;
PopUpClass* gSurfacePalette = nullptr;
PopUpClass* gSolidPalette = nullptr;

namespace {

std::string gStatusMessage;

bool LeadsTo(const PopUpClass* palette, short group) {
  if (palette->commandGroup == group) return true;
  return palette->parent && palette->parent->currentItem == palette->parentItem && palette->parent->commandGroup == group;
}

}  // namespace

void PopUpClass::Select(PopUpClass* palette, short item, short) {
  if (palette) palette->currentItem = item;
}

void PopUpClass::WaitNextTool(PopUpClass* palette) {
  if (!palette || ToolChanged == 0 || QuitRequested) return;
  if (IsDocActionPending()) return;
  if (globals && LeadsTo(palette, globals->CommandGroup)) {
    palette->currentItem = globals->CommandItem;
    ToolChanged = 0;
  }
}

void CreatePalettesAndStartKernel() {
  if (!gMainPalette) gMainPalette = new PopUpClass(100);
  SetKernelNoticeHook(ShowStatusMessage);
  // A kernel that does not start is reported by the bridge; the program runs on without it.
  KernelStart();
}

void DestroyPalettes() {
  delete gMainPalette;
  delete gSurfacePalette;
  delete gSolidPalette;
  gMainPalette = gSurfacePalette = gSolidPalette = nullptr;
}

void PostToolCommand(short group, short item) {
  if (globals) {
    globals->CommandGroup = group;
    globals->CommandItem = item;
  }
  ToolChanged = 1;
}

void ShowStatusMessage(short, int textId, const char* text) {
  if (text) {
    gStatusMessage = text;
  } else if (textId == 0) {
    gStatusMessage.clear();  // no text: the message is cleared
  } else {
    LocalString s(static_cast<std::uint32_t>(textId));
    gStatusMessage = s.c_str() ? s.c_str() : "";
  }
  if (!gStatusMessage.empty()) Log::Trace("Status: " + gStatusMessage);
  if (StatusLine* line = GetStatusLine()) {
    line->SetMessage(gStatusMessage.c_str());
    line->Draw();
  }
}

const char* LastStatusMessage() { return gStatusMessage.c_str(); }

