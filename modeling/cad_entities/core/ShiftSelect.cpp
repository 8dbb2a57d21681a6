// Selection while another tool runs: holding Shift turns clicks and dragged
// windows into picks that add to the selection, and the corner tool's pick
// of the curves nearest to one click.
#include <cstring>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"

namespace {

constexpr int kAddModeText = 891;
constexpr short kShiftSelectStatusTemporary = 4;
constexpr short kShiftSelectStatusRestore = 5;
constexpr short kShiftSelectCursorSelect = 1;
constexpr short kShiftSelectCursorRestore = 2;
constexpr short kPickCursor = 0;
constexpr short kFilteredPickCursor = 11;
constexpr short kWaitForEvent = 0;
constexpr std::uint8_t kShiftSelectPrimaryPressed = 1;

// The Shift press each hook acted on last; -2 before the first.
int ShiftSelectStamp = -2;
std::int16_t ShiftLoopDone = 0;
int ShiftLoopStamp = -2;
std::int16_t NearestCurvesDone = 0;
int NearestCurvesStamp = -2;

// Without globals the stamp is 0, which the hooks treat like -1: Shift is not held.
int ShiftStamp() { return globals ? globals->ShiftDownTime : 0; }

std::uint8_t ShiftSelectInterrupt(const PickLoopHooks& hooks) { return hooks.interrupt ? *hooks.interrupt : 0; }

void StatusText(short type, int textId) {
  if (const SelectionDrawHooks draw = GetSelectionDrawHooks(); draw.statusMessage) draw.statusMessage(type, textId);
}

void SetShiftHook(AppContext::KeyHook hook) {
  if (globals) globals->SetShiftKeyHook(hook);
}

// The press-and-release hook of a loop that runs while Shift is held: a new
// press keeps it going, a release ends it.
short LoopShiftHook(int* stamp, std::int16_t* done) {
  const int now = ShiftStamp();
  if (now != -1 && now != 0) {
    // The same press reported again changes nothing. With the stamp at -2, a call at 500 stores
    // 500, clears done and returns 2; the next call at 500 returns 0, and one at 0 or -1 sets done
    // to 1.
    if (now == *stamp) return 0;
    *stamp = now;
    *done = 0;
    return 2;
  }
  StatusText(kShiftSelectStatusRestore, 0);
  *done = 1;
  return 0;
}

void ShiftSelectRefreshExtentsIfViewChanged() {
  if (globals && globals->ViewChanged) RefreshScreenExtents(1);
}

}  // namespace

short ShiftSelectHook(short) {
  const int now = ShiftStamp();
  if (now == -1 || now == 0) {
    StatusText(kShiftSelectStatusRestore, 0);
    return 0;
  }
  // While the selection is busy the stamp is not stored, so the same press can still start the
  // loop on a later call.
  if (now == ShiftSelectStamp || !gSelect || gSelect->Busy) return 0;
  // Stored before the loop runs, so a later call for this press stops at the test above.
  ShiftSelectStamp = now;
  if (const SelectionDrawHooks draw = GetSelectionDrawHooks(); draw.clearFeedback) draw.clearFeedback();
  StatusText(kShiftSelectStatusTemporary, kAddModeText);
  // Blocks inside the hook until Shift is released or an interrupt is raised.
  gSelect->ShiftSelectLoop();
  return 2;
}

short ShiftSelectLoopHook(short) { return LoopShiftHook(&ShiftLoopStamp, &ShiftLoopDone); }

short NearestCurvesShiftHook(short) { return LoopShiftHook(&NearestCurvesStamp, &NearestCurvesDone); }

void SelectSet::ShiftSelectLoop() {
  // The hooks are copied once, but interrupt is a pointer, so each test below reads its present
  // value.
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent || !hooks.dragRect) {
    Log::Warning("Shift-selection needs pick input, and none is connected");
    return;
  }
  if (globals) globals->ToolCursorMode = 0;
  if (gCurrentRequest.PickCursor && hooks.toolCursor) {
    // One zero byte among the kKinds entries is enough for the filtered cursor.
    const bool filtered = std::memchr(gCurrentRequest.KindFilter, 0, SelectRequest::kKinds) != nullptr;
    hooks.toolCursor(kShiftSelectCursorSelect, filtered ? kFilteredPickCursor : kPickCursor);
  }
  // Both are reset before the hook goes in: a done flag left at 1 by the last release would end
  // the loop at once, and a stamp of -2 makes the press still held count as new.
  ShiftLoopDone = 0;
  ShiftLoopStamp = -2;
  SetShiftHook(ShiftSelectLoopHook);
  while (ShiftSelectInterrupt(hooks) == 0 && ShiftLoopDone == 0) {
    short x = 0, y = 0, button = 0, window = -1;
    hooks.nextEvent(&x, &y, &button, kWaitForEvent, &window);
    // The wait can end because of a release or an interrupt, so both are tested again before the
    // event is used; continue then lets the loop condition end the loop.
    if (ShiftSelectInterrupt(hooks) != 0 || ShiftLoopDone != 0 || button != kShiftSelectPrimaryPressed) continue;
    short x2 = x, y2 = y, single = 0;
    // A window still at -1 was not filled in by nextEvent. The drag has run by then, but nothing
    // is picked from it.
    if (!hooks.dragRect(&x, &y, &x2, &y2, &single) || ShiftSelectInterrupt(hooks) != 0 || window == -1) continue;
    ShiftSelectRefreshExtentsIfViewChanged();
    // The picks add: the request in force decides what they take.
    const SelectRequest request = gCurrentRequest;
    SelectByWindow(request, x, y, x2, y2, single, 1, 0, "");
    if (hooks.waitButtonsUp) hooks.waitButtonsUp();
  }
  if (hooks.toolCursor) hooks.toolCursor(kShiftSelectCursorRestore, 0);
  // The next press can start the loop again. The early return above comes before the hook is
  // changed, so it has nothing to put back.
  SetShiftHook(ShiftSelectHook);
}

std::uint8_t SelectSet::PickNearestCurves(const SelectRequest& request, std::int16_t) {
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent) {
    Log::Warning("The nearest curves cannot be picked: no pick input is connected");
    return 0;
  }
  NearestCurvesDone = 0;
  // Cleared only once pick input is known to exist; the failing return above leaves the records as
  // they were.
  ClearRecords();
  SetShiftHook(NearestCurvesShiftHook);
  for (;;) {
    short x = 0, y = 0, button = 0, window = -1;
    hooks.nextEvent(&x, &y, &button, kWaitForEvent, &window);
    const bool click = button == kShiftSelectPrimaryPressed;
    if (ShiftSelectInterrupt(hooks) == 0 && click && NearestCurvesDone == 0) {
      ShiftSelectRefreshExtentsIfViewChanged();
      CollectCurvesByDistance(x, y, request);
    }
    // The first primary click ends the wait even if it finds no curve; other buttons keep it
    // going, and a Shift release or an interrupt ends it without a pick.
    if (click || ShiftSelectInterrupt(hooks) != 0 || NearestCurvesDone != 0) break;
  }
  SetShiftHook(nullptr);
  if (hooks.waitButtonsUp) hooks.waitButtonsUp();
  // This one interrupt value is consumed here, so it does not turn the result below into 0; other
  // values stay set and do.
  if (hooks.interrupt && *hooks.interrupt == kSelectionReplacedInterrupt) *hooks.interrupt = 0;
  if (hooks.restorePen) hooks.restorePen();
  return count_ > 0 && ShiftSelectInterrupt(hooks) == 0 && NearestCurvesDone == 0 ? 1 : 0;
}
