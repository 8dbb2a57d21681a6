#include "ui/commands/MouseStroke.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/winfutls.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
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

constexpr FolderID kStrokesFolder = 39;
constexpr short kStrokeCursor = 21;
constexpr int kNotAvailableText = 6642;
constexpr int kShowPointsUndoText = 3237;
constexpr short kRedrawExtents = 17;

StrokeOwnerFn gOwnerFinder = nullptr;
StrokeAxisLineFn gAxisLine = nullptr;
constexpr short kPrimary = 1, kSecondary = 3;

std::uint16_t RegionBits(StrokePoint p, int minX, int maxX, int minY, int maxY) {
  std::uint16_t bits = 0;
  if (p.x < minX) bits |= 0x1;
  if (p.y < minY) bits |= 0x10;
  if (p.x > maxX) bits |= 0x100;
  if (p.y > maxY) bits |= 0x1000;
  return bits;
}

bool Stopped() { return ToolChanged != 0; }

// The drafting assistant's snapped point for a point, with the assistant
// on and every entity a candidate; its own switch and filter come back.
StrokePoint SnapAt(StrokePoint p, short buttons) {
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

std::uint32_t StrokeSignature(int count, const StrokePoint* points) {
  if (count < 1 || !points) return 0;
  if (count > kMaxStrokePoints + 1) count = kMaxStrokePoints + 1;
  const int boxCount = count < 2 ? 1 : count;
  int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < boxCount; ++i) {
    minX = std::min<int>(minX, points[i].x);
    maxX = std::max<int>(maxX, points[i].x);
    minY = std::min<int>(minY, points[i].y);
    maxY = std::max<int>(maxY, points[i].y);
  }
  const int w = maxX - minX, h = maxY - minY;
  // The box shrinks to its middle third along each side that is not much
  // shorter than the other.
  if (w < 3 * h && h > 12) {
    minY += h / 3;
    maxY -= h / 3;
  }
  if (h < 3 * w && w > 12) {
    minX += w / 3;
    maxX -= w / 3;
  }
  const StrokePoint start = points[0];
  const int column = start.x < minX ? 0 : start.x > maxX ? 2 : 1;
  const int row = start.y < minY ? 0 : start.y > maxY ? 2 : 1;
  std::uint32_t result = static_cast<std::uint32_t>(1 + column + 3 * row) * 65536u;
  for (int i = 1; i < count; ++i)
    result += static_cast<std::uint32_t>(RegionBits(points[i - 1], minX, maxX, minY, maxY) ^
                                         RegionBits(points[i], minX, maxX, minY, maxY));
  return result;
}

std::string StrokeSamplePath(std::uint32_t code) { return FILE_GetFolderPath(kStrokesFolder, std::to_string(code)); }

bool SaveStrokeSample(std::uint32_t code, int count, const StrokePoint* points) {
  if (count < 0 || (count > 0 && !points)) return false;
  const std::filesystem::path path = StrokeSamplePath(code);
  if (path.empty() || !path.has_parent_path()) return false;
  // The samples show how the user moves: they stay the user's own.
  if (!CreateOwnerOnlyFolder(path.parent_path().string())) return false;
  ModelStream* out = ModelFileOpen(1, kModelFileWrite, path.c_str(), nullptr, 1);
  if (!out) {
    Log::Warning("The stroke sample " + path.string() + " could not be written");
    return false;
  }
  bool ok = ModelWriteInt(out, 1, count) != 0;
  for (int i = 0; ok && i < count; ++i)
    ok = ModelWriteShort(out, 1, points[i].x) != 0 && ModelWriteShort(out, 1, points[i].y) != 0;
  ModelFileClose(out, 1);
  return ok;
}

bool LoadStrokeSample(std::uint32_t code, std::vector<StrokePoint>* points) {
  if (!points) return false;
  points->clear();
  const std::string path = StrokeSamplePath(code);
  if (path.empty()) return false;
  ModelStream* in = ModelFileOpen(1, kModelFileRead, path.c_str(), nullptr, 1);
  if (!in) return false;
  const std::int32_t count = ModelReadInt(in, 1);
  for (std::int32_t i = 0; i < count && i <= kMaxStrokePoints; ++i) {
    StrokePoint p;
    p.x = ModelReadShort(in, 1);
    p.y = ModelReadShort(in, 1);
    if (ModelReadPastEnd(in, 1)) break;
    points->push_back(p);
  }
  ModelFileClose(in, 1);
  return !points->empty();
}

std::vector<StrokePoint> StrokePicturePixels(const std::vector<StrokePoint>& points, int left, int top, int right,
                                             int bottom) {
  std::vector<StrokePoint> pixels;
  left += 3, right -= 3, top += 2, bottom -= 2;
  if (points.empty() || right < left || bottom < top) return pixels;
  int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const StrokePoint& p : points) {
    minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x);
    minY = std::min<int>(minY, p.y), maxY = std::max<int>(maxY, p.y);
  }
  const double scale = std::max(static_cast<double>(maxX - minX) / (right - left + 1),
                                static_cast<double>(maxY - minY) / (bottom - top + 1));
  const int boxX = (left + right) / 2, boxY = (top + bottom) / 2;
  const int midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  for (const StrokePoint& p : points) {
    const int dx = scale > 0 ? static_cast<int>((p.x - midX) / scale) : 0;
    const int dy = scale > 0 ? static_cast<int>((p.y - midY) / scale) : 0;
    pixels.push_back({static_cast<std::int16_t>(std::clamp(boxX + dx, left, right)),
                      static_cast<std::int16_t>(std::clamp(boxY + dy, top, bottom))});
  }
  return pixels;
}

bool CaptureStroke(StrokePoint* first, StrokePoint* last, std::uint32_t* code) {
  StrokePoint a, b;
  std::uint32_t result = 0;
  bool done = false;
  {
    HooksAside aside;
    const short savedCursor = GetCursorIndex();
    SetToolCursorMode(1, kStrokeCursor, -1);
    std::array<StrokePoint, kMaxStrokePoints + 1> points{};
    int count = 0;
    const short window = globals ? globals->CurDrawWindow : -1;
    while (globals && globals->CtrlShiftDownTime != 0 && !done && !Stopped()) {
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
      while (buttons == kPrimary && count < kMaxStrokePoints && !Stopped()) {
        w = -1;
        ToolkitNextEvent(&x, &y, &key, &buttons, &w, kWaitMode);
        if (w == window && buttons == kPrimary && !Stopped() && (!stored || x != previous.x || y != previous.y)) {
          const StrokePoint p{x, y};
          points[static_cast<std::size_t>(count++)] = p;
          MarkStrokePoint(p);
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
  entity->Draw(0);
  UndoManager* undo = gUndo;
  if (undo) undo->BeginGroup(LanguageText(kShowPointsUndoText).c_str(), 1);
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
  RunStroke(first, last, code);
  return true;
}
