/*
 * Decides whether a press falls on a drawing view, opens that view's context menu there and passes
 * the choice on. AuxViewContextMenu first has AuxViewMenuPoint turn the press into a screen point,
 * then builds and tracks the menu. Whatever touches the view itself goes through the shared
 * gHooks, so the hooks have to be set before an item can act.
 */
#include "cad_entities/core/commands/AuxViewMenu.h"

#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/Palettes.h"

namespace {

constexpr std::uint32_t kTextFirstItem = 3405;
constexpr int kTextNotAvailable = 6746;

AuxViewMenuHooks gHooks;

}  // namespace

void SetAuxViewMenuHooks(const AuxViewMenuHooks& hooks) { gHooks = hooks; }

bool AuxViewMenuPoint(void* view, short x, short y, short* screenX, short* screenY) {
  if (!view) return false;
  AuxViewFrame f;
  const bool framed = gHooks.frame && gHooks.frame(view, &f);
  short sx = x, sy = y;
  // The sign of x selects the coordinate system: x = -250 means screen x 250, while x = 110 is a
  // client position.
  if (x < -1) {
    sx = static_cast<short>(-x);
    if (framed) {
      short cx = sx, cy = sy;
      if (gHooks.screenToClient && !gHooks.screenToClient(&cx, &cy)) return false;
      if (cx <= f.left || cx >= f.right || cy <= f.top || cy >= f.bottom) return false;
    }
  } else {
    if (!framed) return false;
    // The tab's edges count as hits: with left = 100, x from 100 to 120 is accepted.
    if (x < f.left || x > f.left + kAuxViewTabWidth || y < f.top || y > f.top + kAuxViewTabHeight) return false;
    if (gHooks.clientToScreen && !gHooks.clientToScreen(&sx, &sy)) return false;
  }
  if (screenX) *screenX = sx;
  if (screenY) *screenY = sy;
  return true;
}

void BuildAuxViewMenu(PopupMenuBuilder& builder) {
  builder.Begin(kAuxViewMenuId);
  for (int item = 1; item <= kAuxViewMenuItems; ++item)
    builder.AddItem(item, LanguageText(kTextFirstItem + static_cast<std::uint32_t>(item) - 1).c_str());
}

std::int16_t AuxViewContextMenu(void* view, short x, short y) {
  short sx = 0, sy = 0;
  if (!AuxViewMenuPoint(view, x, y, &sx, &sy)) return 0;
  PopupMenuBuilder builder;
  BuildAuxViewMenu(builder);
  std::int32_t menuId = kAuxViewMenuId;
  // A result from another menu id, or 0 for no choice, runs nothing, yet viewChanged is still
  // called below.
  const int chosen = builder.TrackInView(globals ? globals->CurDrawWindow : -1, sx, sy, 1, &menuId);
  if (menuId == kAuxViewMenuId && chosen >= 1 && chosen <= kAuxViewMenuItems) {
    if (!gHooks.runItem) {
      ShowStatusText(1, kTextNotAvailable);
      Log::Warning("Drawing view command " + std::to_string(chosen) + " is not available yet.");
    } else if (!gHooks.runItem(view, chosen)) {
      Log::Warning("Drawing view command " + std::to_string(chosen) + " did not run.");
    }
  }
  if (gHooks.viewChanged) gHooks.viewChanged(view);
  return 1;
}
