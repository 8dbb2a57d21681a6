/*
 * Builds and tears down the application-wide state, and keeps palette slots and default colours in
 * step with the menu and the colour palettes. The constructor installs the allocation failure hook
 * before it allocates the clipboard and the drawing buffers, which the destructor releases.
 */
#include "cad_entities/core/AppContext.h"

#include "base/AppContextPrefs.h"
#include "base/Memory.h"
#include "base/MenuState.h"
#include "cad_entities/core/EntList.h"

AppContext* globals = nullptr;

namespace {

constexpr short kWindowMenuSlotsId = 138;
constexpr short kLastWindowMenuSlot = 22;

bool ValidSlot(short slot) { return slot >= 1 && slot <= kPaletteSlots; }

void RecordAllocationFailure() {
  // The hook can fire while no context is published, hence the null test.
  if (globals) globals->ErrorCode = kErrorMemoryExhausted;
}

}  // namespace

AppContext::AppContext() {
  // The current hooks are copied and only one is replaced, so the others stay installed.
  MemoryHooks hooks = MemHooks();
  hooks.allocationFailed = RecordAllocationFailure;
  MemSetHooks(hooks);

  const std::string errorLog = ErrorLogPath();
  // Mode w+ empties an existing log at each start. ErrorLogFile stays null when there is no path
  // or the open fails.
  if (!errorLog.empty()) ErrorLogFile = std::fopen(errorLog.c_str(), "w+");

  // -1 marks a slot without a window id, the same answer GetWindowSlot gives for an invalid slot.
  PaletteWindow.fill(-1);
  PaletteShown.fill(0);

  DefaultTextStyle = TextStyle{};
  DefaultTextStyle.pixelSize = 12;
  DefaultTextStyle.height = 5.0f;
  AltTextStyle = TextStyle{};
  AltTextStyle.pixelSize = 10;

  Clipboard = new EntListClass;

  // Room for 4000 points of three doubles: 4000 * 3 * 8 = 96000 bytes. ScreenX and ScreenY hold as
  // many shorts each.
  PointBuffer = static_cast<Pt3D*>(MemAlloc(kPointBufferSize * 3 * static_cast<int>(sizeof(double)), kMemTagGeneral));
  ScreenX = static_cast<short*>(MemAlloc(kPointBufferSize * static_cast<int>(sizeof(short)), kMemTagGeneral));
  ScreenY = static_cast<short*>(MemAlloc(kPointBufferSize * static_cast<int>(sizeof(short)), kMemTagGeneral));
  // The allocation wrappers report failures through `globals`, which does not
  // point here yet.
  if (!PointBuffer || !ScreenX || !ScreenY) ErrorCode = kErrorMemoryExhausted;

  DefaultFillColor = DefaultPen.GetColor();
}

AppContext::~AppContext() {
  if (ErrorLogFile) std::fclose(ErrorLogFile);
  ErrorLogFile = nullptr;
  // The list's entities are deleted before the list object itself.
  if (Clipboard) Clipboard->DeleteAll();
  delete Clipboard;
  Clipboard = nullptr;
  MemFree(PointBuffer);
  MemFree(ScreenX);
  MemFree(ScreenY);
  PointBuffer = nullptr;
  ScreenX = ScreenY = nullptr;
}

// Slots are numbered from 1 but stored from 0. Slots 23 and 24 are recorded without a menu check
// mark, as is slot 11. The result is 0 only for an invalid slot.
short AppContext::SetPaletteShown(short slot, short shown) {
  if (!ValidSlot(slot)) return 0;
  PaletteShown[slot - 1] = shown != 0;
  // Slot n is item n of the Window menu, which has no item 11.
  if (slot <= kLastWindowMenuSlot && slot != 11) MenuCheckItem(kWindowMenuSlotsId, slot, shown != 0);
  return 1;
}

short AppContext::IsPaletteShown(short slot) const {
  // A window id of 0 counts as not shown, whatever the stored flag says.
  if (!ValidSlot(slot) || PaletteWindow[slot - 1] == 0) return 0;
  return PaletteShown[slot - 1];
}

// Returns the first matching slot, numbered from 1, so 0 can mean that none was found.
short AppContext::FindPaletteSlot(short windowId) const {
  for (int i = 0; i < kPaletteSlots; ++i)
    if (PaletteWindow[i] == windowId) return static_cast<short>(i + 1);
  return 0;
}

short AppContext::GetWindowSlot(short slot) const { return ValidSlot(slot) ? PaletteWindow[slot - 1] : -1; }

short AppContext::SetDefaultPenColor(RGBColor color) {
  // An unchanged colour returns early, so the palette hook is told only of real changes.
  if (color == DefaultPen.GetColor()) return 0;
  DefaultPen.SetColor(color);
  if (ColorCellHook) ColorCellHook(kPenColorPalette, color);
  return 1;
}

// Unlike the pen and fill setters, this one answers 1 even for an unchanged colour and notifies no
// palette.
short AppContext::SetDimensionPenColor(RGBColor color) {
  DimensionPen.SetColor(color);
  return 1;
}

short AppContext::SetDefaultFillColor(RGBColor color) {
  if (color == DefaultFillColor) return 0;
  DefaultFillColor = color;
  if (ColorCellHook) ColorCellHook(kFillColorPalette, color);
  return 1;
}
