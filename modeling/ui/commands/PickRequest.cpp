#include "ui/commands/PickRequest.h"

#include "cad_entities/core/AppContext.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"

namespace {

struct PickRequestState {
  std::int32_t kind = 0;
  InputCallback callback = nullptr;
  std::int32_t data = 0;
};

PickRequestState gRequest;
constexpr std::uint8_t kPickCursor = 114;
constexpr short kEdgeSnap = 18;

void Clear() { gRequest = {}; }

// The entity pick of kind 1. Entities cannot be picked yet, so nothing is
// ever highlighted; the loop follows the cursor until the tool is interrupted.
void TrackPickHighlight(InputEvent& event) {
  event.highlightEntity = nullptr;
  const short saved = globals ? globals->ToolCursorMode : 0;
  const short window = globals ? globals->CurDrawWindow : -1;
  SetToolCursorMode(1, kPickCursor, window);
  while (ToolChanged == 0 && QuitRequested == 0) {
    short x = 0, y = 0, buttons = 0, w = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&x, &y, &key, &buttons, &w, kWaitMode);
    if (key == kKeyEsc || key == kKeyEscAlt) ToolChanged = 1;
    if (w == window && w != -1) SetToolCursorMode(1, kPickCursor, window);
  }
  if (globals) globals->ToolCursorMode = saved;
  RefreshToolCursor();
}

}  // namespace

bool RequestPick(std::int32_t kind, InputCallback callback, std::int32_t data) {
  if ((kind != kPickEntity && kind != kPickPoint) || !callback) return false;
  gRequest = {kind, callback, data};
  return true;
}

void CancelPickRequest() { gRequest.kind = 0; }

std::int32_t GetPickRequestState() { return gRequest.kind; }

bool ServePickRequest() {
  const PickRequestState request = gRequest;
  if (request.kind == kPickEntity) {
    gRequest.kind = -kPickEntity;
    InputEvent event;
    event.callback = request.callback;
    event.callbackData = request.data;
    TrackPickHighlight(event);
    request.callback(&event, Pt3D{}, 3);
    Clear();
    event.Destroy();
    return true;
  }
  if (request.kind == kPickPoint) {
    gSCData->SetFlag(-kEdgeSnap, 1, 0);
    gSCData->SetFlag(-SnapKind::kOnFace, 1, 0);
    gRequest.kind = -kPickPoint;
    InputEvent event;
    event.Init(1, 1);
    event.callback = request.callback;
    event.callbackData = request.data;
    event.showMarkers = 0;
    event.GetInputEvent(1);
    gSCData->Reset();
    Clear();
    event.Destroy();
    return true;
  }
  return false;
}
