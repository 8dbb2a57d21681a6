// The hot button's screen box, its click and its placement from typed
// coordinates.
#include <cstring>
#include <new>
#include <string>

#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerCommands.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kPixelsPerCharacter = 10;
constexpr int kHalfHeight = 10;
constexpr std::uint32_t kMovedTitle = 919;
constexpr std::uint32_t kPlacedTitle = 920;
// View menu items of the standard views chosen by ViewChoice 1 to 4.
constexpr short kStandardViewItems[] = {3, 4, 5, 9};
constexpr short kLayerShowAlone = 1;

HotButtonClass::Hooks gHotButtonActionsHooks;
bool gViewsNoted = false;

void NoteViewsUnavailable() {
  if (gViewsNoted) return;
  gViewsNoted = true;
  Log::Info("Hot buttons cannot change the view here: no view commands are available.");
}

void RunViewMenuItem(short item) {
  if (!gHotButtonActionsHooks.runViewMenuItem || !gHotButtonActionsHooks.runViewMenuItem(item)) NoteViewsUnavailable();
}

void RunFitAll() {
  if (!gHotButtonActionsHooks.fitAll || !gHotButtonActionsHooks.fitAll()) NoteViewsUnavailable();
}

void RunNamedLayer(const char* name) {
  if (!gLayers) return;
  const LayerId id = gLayers->FindLayerByName(name, true, kNoLayer);
  if (id == kNoLayer) {
    Log::Info(std::string("A hot button names the layer \"") + name + "\", which the model does not hold.");
    return;
  }
  SetCurrentLayerCmd(id, kLayerShowAlone);
}

void RecordInGroup(EntData* e, std::uint32_t title, int action) {
  if (!gUndo) return;
  const LocalString name(title);
  if (!gUndo->BeginGroup(name.c_str() ? name.c_str() : "", 1)) return;
  e->UndoAction(action, 0);
  gUndo->CloseGroup();
}

}  // namespace

void HotButtonClass::SetHooks(const Hooks& hooks) {
  gHotButtonActionsHooks = hooks;
  gViewsNoted = false;
}

const HotButtonClass::Hooks& HotButtonClass::GetHooks() { return gHotButtonActionsHooks; }

HotButtonClass::Box HotButtonClass::ScreenBox(int x, int y) const {
  int w = Own.Width;
  if (w <= 0 && gHotButtonActionsHooks.measureLabel) w = gHotButtonActionsHooks.measureLabel(Own.Label);
  if (w <= 0) w = kPixelsPerCharacter * static_cast<int>(std::strlen(Own.Label));
  const int h = w / 2 + 10;
  return Box{x - h, y - kHalfHeight, x + h, y + kHalfHeight};
}

void HotButtonClass::RunActions() const {
  const std::uint32_t flags = Own.ActionFlags;
  if (gLayers) {
    if (flags & kNextLayer)
      gLayers->SelectNextLayer(kLayerShowAlone);
    else if (flags & kPrevLayer)
      gLayers->SelectPrevLayer(kLayerShowAlone);
  }
  if (!(flags & (kNextLayer | kPrevLayer)) && (flags & kNamedLayer)) RunNamedLayer(Own.LayerName);
  if ((flags & kStandardView) && Own.ViewChoice >= 1 && Own.ViewChoice <= 4)
    RunViewMenuItem(kStandardViewItems[Own.ViewChoice - 1]);
  if (flags & kFitAll) RunFitAll();
}

short HotButtonClass::HitAndRun(HotButtonClass* button, short px, short py) {
  if (!button || !button->HasCentre() || !gCurView) return 0;
  short sx = 0, sy = 0;
  ViewClass::ModelToScreen(gCurView, button->Pts[0], &sx, &sy);
  const Box box = button->ScreenBox(sx, sy);
  if (!(box.left < px && px < box.right && box.top < py && py < box.bottom)) return 0;
  button->RunActions();
  return 1;
}

HotButtonClass* HotButtonClass::PlaceFromBar(const Pt3D& at, EntData* bound) {
  auto* button = dynamic_cast<HotButtonClass*>(bound);
  if (button && button->HasCentre()) {
    button->Draw(4);
    RecordInGroup(button, kMovedTitle, 6);
  } else {
    if (!gEntList) return nullptr;
    button = new (std::nothrow) HotButtonClass(at);
    if (!button) return nullptr;
    if (!button->HasCentre() || !gEntList->Append(button)) {
      delete button;
      return nullptr;
    }
    RecordInGroup(button, kPlacedTitle, 3);
  }
  button->Pts[0] = at;
  button->Regenerate();
  button->Draw(1);
  return button;
}
