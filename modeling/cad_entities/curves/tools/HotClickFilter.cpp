/*
 * Offers a click first to the layer-step points and then to the hot buttons, so a layer-step point
 * wins where both lie under the pixel. Each pass walks the entity list from its head and stops at
 * the first hit. A hit sets ToolChanged and waits for the mouse button to come up before returning
 * 1.
 */
#include "cad_entities/curves/tools/HotClickFilter.h"

#include <cstdlib>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/PointClass.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Group or symbol members and entities on hidden layers take no clicks; without a layer table,
// layers are not checked.
bool TakesClicks(const EntData* e) {
  const EntHeader& h = e->Header;
  return h.Shown && !h.Deleted && !h.Member && (!gLayers || gLayers->IsLayerShown(h.LayerId));
}

void WaitForRelease() {
  while (PollMouse() != 0) {
  }
}

}  // namespace

short HotClickFilter(short x, short y) {
  if (!gEntList || !gCurView) return 0;
  if (globals && globals->CtrlDownTime > 0) return 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Kind != EntKind::kPoint || !TakesClicks(e) || !e->Pts || e->NumDefPts < 1) continue;
    const std::uint8_t subType = e->Header.SubType;
    if (subType != PointSubType::kNextLayerButton && subType != PointSubType::kPrevLayerButton) continue;
    short sx = 0, sy = 0;
    ViewClass::ModelToScreen(gCurView, e->Pts[0], &sx, &sy);
    // The target is a fixed pixel box at any zoom: up to 29 pixels sideways and 9 up or down from
    // the projected point.
    if (std::abs(sx - x) >= 30 || std::abs(sy - y) >= 10) continue;
    if (gLayers) {
      if (subType == PointSubType::kNextLayerButton)
        gLayers->SelectNextLayer(1);
      else
        gLayers->SelectPrevLayer(1);
    }
    ToolChanged = 1;
    WaitForRelease();
    return 1;
  }
  return HotButtonClickFilter(x, y);
}

short HotButtonClickFilter(short x, short y) {
  if (!gEntList) return 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Kind != EntKind::kHotButton || !TakesClicks(e)) continue;
    auto* button = dynamic_cast<HotButtonClass*>(e);
    if (!button || !HotButtonClass::HitAndRun(button, x, y)) continue;
    ToolChanged = 1;
    WaitForRelease();
    return 1;
  }
  return 0;
}
