#include "ui/commands/MouseStroke.h"

#include <array>
#include <cstdlib>
#include <filesystem>

#include "base/FileTables.h"
#include "base/Log.h"
#include "base/winfutls.h"
#include "cad_entities/core/AppContext.h"
#include "files/stream/ModelFile.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ShortcutManager.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ViewNavigation.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr FolderID kStrokesFolder = 39;
constexpr short kStrokeCursor = 21;
constexpr int kNotAvailableText = 6642;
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

// The drafting assistant's snapped point for a point, with every snap on.
StrokePoint SnapAt(StrokePoint p, short buttons) {
  short x = p.x, y = p.y;
  SCData::TrackCursor(&x, &y, buttons, kNoKey);
  SCData::GetCursor(&x, &y);
  if (StatusLine* line = GetStatusLine()) line->ShowCoordinates(10, x, y);
  return {x, y};
}

// A built-in stroke whose action is not built yet says so and does nothing.
short NotAvailable(std::uint32_t code) {
  ShowStatusMessage(1, kNotAvailableText, nullptr);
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
      bool stored = false;
      while (buttons == kPrimary && count < kMaxStrokePoints && !Stopped()) {
        w = -1;
        ToolkitNextEvent(&x, &y, &key, &buttons, &w, kWaitMode);
        if (w == window && buttons == kPrimary && !Stopped() && (!stored || x != previous.x || y != previous.y)) {
          points[static_cast<std::size_t>(count++)] = {x, y};
          stored = true;
        }
        previous = {x, y};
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
    SCData::ClearFeedback(1);
  }
  if (first) *first = a;
  if (last) *last = b;
  if (code) *code = result;
  return done;
}

short RunStroke(StrokePoint first, StrokePoint last, std::uint32_t code) {
  switch (code) {
    case kStrokeTap:
      // Picking the entity under the tap needs entity snaps, which the
      // drafting assistant does not find yet.
      NotAvailable(code);
      SCData::ClearFeedback(1);
      return 0;
    case kStrokeZoomIn:
    case kStrokeZoomOut: {
      const bool zoomed = ZoomViewToScreenRect(code == kStrokeZoomIn ? 3 : 5, first.x, first.y, last.x, last.y);
      SCData::ClearFeedback(2);
      return zoomed ? 1 : 0;
    }
    case kStrokePreviousViewA:
    case kStrokePreviousViewB:
      SCData::ClearFeedback(2);
      return NotAvailable(code);
    case kStrokeVerticalA:
    case kStrokeVerticalB:
    case kStrokeHorizontalA:
    case kStrokeHorizontalB: return NotAvailable(code);
    default: return RunStrokeCommand(code);
  }
}

bool CaptureAndRunStroke() {
  StrokePoint first, last;
  std::uint32_t code = 0;
  if (!CaptureStroke(&first, &last, &code)) return false;
  RunStroke(first, last, code);
  return true;
}
