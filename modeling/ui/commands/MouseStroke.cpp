/*
 * Turns a mouse movement made while Ctrl and Shift are held into a code and runs the action of
 * that code. CaptureAndRunStroke is the way in: CaptureStroke polls events, collects the points
 * and draws them by inversion, then RunStroke acts on the code. The capture takes the modifier
 * hooks away and gives them back before the action starts. The axis lines and the finder of an
 * entity's owner are function pointers set from outside, so this code does not name the line tools
 * or the shell.
 */
#include "ui/commands/MouseStroke.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/EntityAtPoint.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ShortcutManager.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolFeedback.h"
#include "ui/commands/ViewNavigation.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kStrokeCursor = 21;
constexpr int kNotAvailableText = 6642;
constexpr int kShowPointsUndoText = 3237;
constexpr short kRedrawExtents = 17;

StrokeOwnerFn gOwnerFinder = nullptr;
StrokeAxisLineFn gAxisLine = nullptr;
constexpr short kPrimary = 1, kSecondary = 3;

// A nonzero ToolChanged ends both capture loops, so a change of tool does not leave the capture
// waiting for a button.
bool MouseStrokeStopped() { return ToolChanged != 0; }

// The drafting assistant's snapped point for a point, with the assistant
// on and every entity a candidate; its own switch and filter come back.
StrokePoint SnapAt(StrokePoint p, short buttons) {
  // Switch and filter are put back by hand, so no return may be added between here and the lines
  // that restore them.
  const bool wasOn = gSCData->IsOn(0);
  const std::uint8_t filter = gSCData->PickMode;
  gSCData->SetOn(0, true);
  gSCData->PickMode = 0;
  short x = p.x, y = p.y;
  gSCData->TrackCursor(&x, &y, buttons, static_cast<char>(kNoKey));
  gSCData->SetOn(0, wasOn);
  gSCData->PickMode = filter;
  gSCData->GetCursor(&x, &y);
  if (StatusLine* line = GetStatusLine()) line->ShowCoordinates(10, x, y);
  return {x, y};
}

// A built-in stroke whose action is not built yet says so and does nothing.
short NotAvailable(std::uint32_t code) {
  ShowStatusText(1, kNotAvailableText);
  Log::Warning("Stroke " + std::to_string(code) + ": its action is not available yet");
  return 0;
}

// Takes the modifier hooks away while a capture runs, so that the pump's
// modifier poll cannot start another capture, and gives them back after.
class HooksAside {
 public:
  HooksAside() {
    if (!globals) return;
    shift_ = globals->GetShiftKeyHook();
    ctrl_ = globals->GetControlKeyHook();
    ctrlShift_ = globals->GetControlShiftKeyHook();
    globals->SetShiftKeyHook(nullptr);
    globals->SetControlKeyHook(nullptr);
    globals->SetControlShiftKeyHook(nullptr);
  }
  ~HooksAside() {
    if (!globals) return;
    globals->SetShiftKeyHook(shift_);
    globals->SetControlKeyHook(ctrl_);
    globals->SetControlShiftKeyHook(ctrlShift_);
  }
  HooksAside(const HooksAside&) = delete;
  HooksAside& operator=(const HooksAside&) = delete;

 private:
  AppContext::KeyHook shift_ = nullptr, ctrl_ = nullptr, ctrlShift_ = nullptr;
};

}  // namespace

bool CaptureStroke(StrokePoint* first, StrokePoint* last, std::uint32_t* code) {
  StrokePoint a, b;
  std::uint32_t result = 0;
  bool done = false;
  {
    // Lives only in this inner block, so the hooks are back before the function returns and
    // RunStroke starts.
    HooksAside aside;
    const short savedCursor = GetCursorIndex();
    SetToolCursorMode(1, kStrokeCursor, -1);
    std::array<StrokePoint, kMaxStrokePoints + 1> points{};
    int count = 0;
    const short window = globals ? globals->CurDrawWindow : -1;
    // Each pass polls one event until a primary press in the drawing window starts the stroke; a
    // call takes one stroke at most. Letting go of the modifiers before a press leaves done false.
    while (globals && globals->CtrlShiftDownTime != 0 && !done && !MouseStrokeStopped()) {
      short x = 0, y = 0, buttons = 0, w = -1;
      std::uint8_t key = kNoKey;
      ToolkitNextEvent(&x, &y, &key, &buttons, &w, kPollMode);
      if (buttons == kSecondary) {
        done = true;  // cancelled: no stroke
        break;
      }
      if (buttons != kPrimary || w != window || w == -1) continue;
      const StrokePoint press = SnapAt({x, y}, buttons);
      StrokePoint previous = {x, y};
      StrokeFrame frame{press.x, press.y, press.x, press.y};
      bool stored = false;
      while (buttons == kPrimary && count < kMaxStrokePoints && !MouseStrokeStopped()) {
        w = -1;
        ToolkitNextEvent(&x, &y, &key, &buttons, &w, kWaitMode);
        // The first event with the button still down is stored even at the place of the press,
        // later ones only when the pointer has moved: (5,5), (5,5), (6,5) give two points.
        if (w == window && buttons == kPrimary && !MouseStrokeStopped() &&
            (!stored || x != previous.x || y != previous.y)) {
          const StrokePoint p{x, y};
          points[static_cast<std::size_t>(count++)] = p;
          MarkStrokePoint(p);
          // Drawn again at its old size, which removes it, before ExtendStrokeFrame moves the
          // edges; the other way round the old frame would stay on the screen.
          if (stored) DrawStrokeFrame(frame);
          ExtendStrokeFrame(p, &frame);
          DrawStrokeFrame(frame);
          stored = true;
        }
        previous = {x, y};
      }
      // Off the screen again: the frame, then each mark drawn a second time.
      if (stored) {
        DrawStrokeFrame(frame);
        for (int i = 0; i < count; ++i) MarkStrokePoint(points[static_cast<std::size_t>(i)]);
      }
      // A press without a move is a stroke of one point: a tap.
      if (count == 0) points[static_cast<std::size_t>(count++)] = press;
      // Works on the points as the pointer gave them; the snapped press point is among them only
      // when no other point was stored.
      result = StrokeSignature(count, points.data());
      SaveStrokeSample(result, count, points.data());
      a = points[0];
      b = points[static_cast<std::size_t>(count - 1)];
      done = true;
    }
    SetToolCursorMode(1, static_cast<std::uint8_t>(savedCursor), window);
    gSCData->ClearFeedback(1);
  }
  if (first) *first = a;
  if (last) *last = b;
  if (code) *code = result;
  return done;
}

void MarkStrokePoint(StrokePoint point) { InvertDot(point.x, point.y); }

void DrawStrokeFrame(const StrokeFrame& frame) { InvertFrame(frame.left, frame.top, frame.right, frame.bottom); }

void ExtendStrokeFrame(StrokePoint point, StrokeFrame* frame) {
  if (!frame) return;
  frame->left = std::min(frame->left, point.x);
  frame->top = std::min(frame->top, point.y);
  frame->right = std::max(frame->right, point.x);
  frame->bottom = std::max(frame->bottom, point.y);
}

void SetStrokeOwnerFinder(StrokeOwnerFn finder) { gOwnerFinder = finder; }

short StrokeTap(StrokePoint point) {
  if (!gEntList) return 0;
  const StrokePoint at = SnapAt(point, 0);
  // The first visible entity the assistant's pick square meets at the point.
  EntData* entity = FirstEntityAt(at.x, at.y, static_cast<short>(std::max<int>(gSCData->HitRadius, 1)));
  if (!entity) return 0;
  if (gOwnerFinder)
    if (EntData* owner = gOwnerFinder(entity)) entity = owner;
  const bool shown = (entity->Header.DisplayFlags & 0x01) != 0;
  // Called before the flag changes, and Draw(1) after it, so each call sees the flag that belongs
  // to it.
  entity->Draw(0);
  UndoManager* undo = gUndo;
  if (undo) undo->BeginGroup(LanguageText(kShowPointsUndoText).c_str(), 1);
  // With an undo manager the flag is left to RecordFlag; the direct change is for running without
  // one. The masks touch bit 0x01 alone: flags of 0x05 become 0x04 when the points are hidden.
  if (undo)
    undo->RecordFlag(entity, shown ? UndoFlag::kHidePoints : UndoFlag::kShowPoints);
  else if (shown)
    entity->Header.DisplayFlags &= static_cast<std::uint8_t>(~0x01);
  else
    entity->Header.DisplayFlags |= 0x01;
  if (undo) undo->CloseGroup();
  entity->Draw(1);
  entity->ComputeExtents(kRedrawExtents);
  return 1;
}

short RunStroke(StrokePoint first, StrokePoint last, std::uint32_t code) {
  switch (code) {
    case kStrokeTap: {
      const short toggled = StrokeTap(first);
      gSCData->ClearFeedback(1);
      return toggled;
    }
    case kStrokeZoomIn:
    case kStrokeZoomOut: {
      const bool zoomed = ZoomViewToScreenRect(code == kStrokeZoomIn ? 3 : 5, first.x, first.y, last.x, last.y);
      gSCData->ClearFeedback(2);
      return zoomed ? 1 : 0;
    }
    case kStrokePreviousViewA:
    case kStrokePreviousViewB: {
      const bool back = PreviousView(1);
      gSCData->ClearFeedback(2);
      return back ? 1 : 0;
    }
    case kStrokeVerticalA:
    case kStrokeVerticalB:
    case kStrokeHorizontalA:
    case kStrokeHorizontalB: {
      if (!gAxisLine) return NotAvailable(code);
      // 0x40101 and 0x60101 give axis 1, the two vertical codes axis 2.
      const short axis = code == kStrokeHorizontalA || code == kStrokeHorizontalB ? 1 : 2;
      return gAxisLine(axis, first.x, first.y);
    }
    default: return RunStrokeCommand(code);
  }
}

void SetStrokeAxisLineHandler(StrokeAxisLineFn handler) { gAxisLine = handler; }

bool CaptureAndRunStroke() {
  StrokePoint first, last;
  std::uint32_t code = 0;
  if (!CaptureStroke(&first, &last, &code)) return false;
  // The result is dropped: the true below does not tell whether the action did anything.
  RunStroke(first, last, code);
  return true;
}
