/*
 * Reports where palette windows and the rotation window stand, and puts them back at a given
 * place. Reading goes through one helper that serves both public variants, while applying by name
 * searches the window records and hands the match to ApplyLayout. Palette state is reached through
 * the installed hooks, and the rotation window's through its slot in the application context. Each
 * hook is tested before it is called, so this code also runs with none installed.
 */
#include "windows/system/WindowLayoutEntries.h"

#include <cstring>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "windows/system/PaletteWindowKinds.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

PaletteLayoutHooks gHooks;
void (*gTrackballEnlarge)() = nullptr;

bool IsPaletteKind(short kind) {
  return kind == kRowPalette || kind == kColumnPalette || kind == kMainToolPalette || kind == kBoxPalette;
}

Window* RecordAt(short index) {
  if (index < 0 || index >= kMaxWindowRecords) return nullptr;
  return Window::At(index);
}

bool PaletteShown(const PopUpClass* palette) { return palette && gHooks.isShown && gHooks.isShown(palette); }

std::string PaletteName(const PopUpClass* palette, bool second) {
  return palette && gHooks.name ? gHooks.name(palette, second) : std::string();
}

// The shown flag is written even when the result is false, as for a hidden palette without force.
// Name and position are written only on success, so a caller must test the result before using
// them. Each output pointer may be null.
bool LayoutInfo(short index, short* shown, std::string* name, short* x, short* y, bool force, bool second) {
  const Window* w = RecordAt(index);
  if (!w) return false;
  if (IsPaletteKind(w->kind)) {
    const bool on = PaletteShown(w->palette);
    if (shown) *shown = on ? 1 : 0;
    if (!w->palette || !(on || force) || !gHooks.position) return false;
    const std::string key = PaletteName(w->palette, second);
    if (key.empty()) return false;
    if (name) *name = key;
    short px = 0, py = 0;
    gHooks.position(w->palette, &px, &py);
    if (x) *x = px;
    if (y) *y = py;
    return true;
  }
  if (w->kind == kTrackballWindow) {
    const bool on = globals && globals->IsPaletteShown(kTrackballSlot);
    if (shown) *shown = on ? 1 : 0;
    if (!on && !force) return false;
    if (x) *x = w->left;
    if (y) *y = w->top;
    if (name) *name = second ? std::string(kTrackballLayoutName) : LanguageText(kTrackballTitleText);
    return true;
  }
  return false;
}

}  // namespace

void SetPaletteLayoutHooks(const PaletteLayoutHooks& hooks) { gHooks = hooks; }
const PaletteLayoutHooks& GetPaletteLayoutHooks() { return gHooks; }
void SetTrackballEnlargeHook(void (*hook)()) { gTrackballEnlarge = hook; }

void RunTrackballEnlarge() {
  if (gTrackballEnlarge)
    gTrackballEnlarge();
  else
    Log::Warning("The rotation window cannot be enlarged: it is not available.");
}

bool Window::GetLayoutInfo(short index, short* shown, std::string* name, short* x, short* y, bool force) {
  return LayoutInfo(index, shown, name, x, y, force, false);
}

bool Window::GetLayoutInfo2(short index, short* shown, std::string* name, short* x, short* y, bool force) {
  return LayoutInfo(index, shown, name, x, y, force, true);
}

// A false show leaves a visible window visible; it does not hide it. Width and height come from
// the record, so a rectangle of 100 to 300 moved to x 50 is recorded as 50 to 250, unless clamping
// changes it first.
bool Window::ApplyLayout(short index, short x, short y, bool show, bool clamp) {
  Window* w = RecordAt(index);
  if (!w) return false;
  short width = static_cast<short>(w->right - w->left), height = static_cast<short>(w->bottom - w->top);
  if (w->kind == kTrackballWindow) {
    if (clamp) ClampToWorkArea(&x, &y, &width, &height, 1);
    if (show && globals) globals->SetPaletteShown(kTrackballSlot, 1);
    MoveViewWindow(w->id, x, y, 0);
    w->SetRect(x, y, static_cast<short>(x + width), static_cast<short>(y + height));
    InvalidateViewRect(w->id, 0, 0, -1, -1);
    return true;
  }
  if (!IsPaletteKind(w->kind) || !w->palette) return false;
  if (clamp) ClampToWorkArea(&x, &y, &width, &height, 0);
  w->SetRect(x, y, static_cast<short>(x + width), static_cast<short>(y + height));
  // Read before the slot is switched on, so that the later test for opening the palette rests on
  // the state at entry. A slot of 0 means the window has none to switch.
  const bool wasShown = PaletteShown(w->palette);
  if (!wasShown && show && globals) {
    if (const short slot = globals->FindPaletteSlot(w->id)) globals->SetPaletteShown(slot, 1);
  }
  MoveViewWindow(w->id, x, y, 0);
  if (gHooks.setPosition) gHooks.setPosition(w->palette, x, y);
  if (!wasShown && show && gHooks.showAt) gHooks.showAt(w->palette, x, y);
  return true;
}

bool Window::ApplyLayoutByName(const char* name, short x, short y, bool show) {
  // PaletteName gives an empty string for a palette without a name, so an empty search name would
  // match such a palette.
  if (!name || !*name) return false;
  for (short i = 0; i < Count(); ++i) {
    const Window* w = At(i);
    if (!w || w->kind == kDrawingWindow) continue;
    // The rotation window answers to the names its entries are kept under.
    const bool match = w->kind == kTrackballWindow
                           ? std::strcmp(name, kTrackballLayoutName) == 0 || LanguageText(kTrackballTitleText) == name
                           : IsPaletteKind(w->kind) && w->palette && PaletteName(w->palette, false) == name;
    // The first match in record order ends the search, and its place is clamped to the work area.
    if (match) return ApplyLayout(i, x, y, show, true);
  }
  return false;
}
