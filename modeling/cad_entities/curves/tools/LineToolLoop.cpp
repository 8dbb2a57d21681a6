// The single and midpoint line tools: two points with a rubber-band line
// that follows the pointer, then the commit of the line they make.
#include <cmath>
#include <new>
#include <utility>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineContacts.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Runs the interactive line tools as a loop of two-point inputs that lasts until ToolChanged is
// set. During an input the callback LineRubberBand creates one band line, bends it to contacts and
// typed values, and redraws it in inverting mode. When the input ends, LineToolLoopRunOnce takes
// the band out of the shared pointer and either hands it to CommitLine, which stores it and
// records the undo step, or erases and deletes it.
constexpr int kSinglePrompt = 311;
constexpr int kMidPointPrompt = 5726;
constexpr int kSingleEndPrompt = 309;
constexpr int kConnectedEndPrompt = 310;
constexpr int kMidPointEndPrompt = 5727;
constexpr std::uint32_t kLineUndoTitle = 307;
constexpr std::uint32_t kCurveUndoTitle = 308;
constexpr double kLineToolLoopSame = 1e-6;

// The band of the running input; the input owns it until the tool commits
// or drops it.
LineClass* gLineToolLoopBand = nullptr;

// Compares axis by axis: a difference of 0.000001 in one coordinate is enough.
bool LineToolLoopDiffer(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kLineToolLoopSame || std::fabs(a.y - b.y) >= kLineToolLoopSame || std::fabs(a.z - b.z) >= kLineToolLoopSame;
}

void BandCallback(InputEvent* event, Pt3D point, short reason) { LineRubberBand(event, point, reason); }

// A band that is not committed leaves the screen and the bar.
void LineToolLoopDropBand(LineClass* band) {
  if (!band) return;
  if (band->HasPoints()) band->Draw(-2);
  delete band;
}

short LineToolLoopRunOnce(std::int32_t toolValue, int prompt) {
  DataEntryBar_SetMode(DataEntryBar_GetEntity(1) ? 6 : 0);
  if (globals) globals->SetControlKeyHook(LineCtrlKeyHook);
  ShowStatusText(1, prompt);
  InputEvent event;
  event.Init(2, 2);
  event.showMarkers = 0;
  event.callback = BandCallback;
  event.callbackData = toolValue;
  gLineToolLoopBand = nullptr;
  event.GetInputEvent(kInputUntilMinimum);
  // From here the local pointer is the owner and LineBand() answers null. If TakeLineBand was
  // called during the input, this is null and nothing is committed.
  LineClass* band = gLineToolLoopBand;
  gLineToolLoopBand = nullptr;
  short committed = 0;
  // The typed values have already changed or made a line, so the band is superfluous. ToolChanged
  // is cleared so that the tool's loop goes on, and 1 reports a line.
  if (ToolChanged == kLineFromValuesInterrupt) {
    ToolChanged = 0;
    LineToolLoopDropBand(band);
    event.Destroy();
    return 1;
  }
  if (ToolChanged == 0 && band) {
    if (globals) band->SetColor(globals->GetPenColor());
    if (band->GetNumDefPoints() > 1 && LineToolLoopDiffer(band->Pts[0], band->Pts[1])) {
      // The band's inverted picture goes; the line is drawn as itself.
      band->Draw(-2);
      // CommitLine takes over the band and deletes it on failure, so it must not be used after
      // this call.
      committed = CommitLine(band, &event);
    } else {
      LineToolLoopDropBand(band);
    }
  } else if (band) {
    LineToolLoopDropBand(band);
    DataEntryBar_ShowEntity(0);
  }
  event.Destroy();
  return committed;
}

void LineToolLoopLoop(std::int32_t toolValue, int prompt) {
  LineBar_Setup();
  gLastLine.Clear();
  gLineInput = nullptr;
  while (ToolChanged == 0) LineToolLoopRunOnce(toolValue, prompt);
  // The hook and the bar's handler serve this tool only, so both are taken away before it returns.
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
  gLineInput = nullptr;
  gLastLine.Clear();
}

}  // namespace

LineClass* LineBand() { return gLineToolLoopBand; }

// The caller becomes the owner and has to commit or delete the line.
LineClass* TakeLineBand() { return std::exchange(gLineToolLoopBand, nullptr); }

void SingleLineTool() { LineToolLoopLoop(kSingleLineTool, kSinglePrompt); }
void MidPointLineTool() { LineToolLoopLoop(kMidPointLineTool, kMidPointPrompt); }
// Runs a single input without setting up the bar or clearing the last line, unlike the looping
// form.
short SingleLineToolOnce() { return LineToolLoopRunOnce(kSingleLineTool, kSinglePrompt); }
short MidPointLineToolOnce() { return LineToolLoopRunOnce(kMidPointLineTool, kMidPointPrompt); }

short LineRubberBand(InputEvent* event, const Pt3D& point, short reason) {
  if (!event) return 0;
  // Before the first click there is no start point and so no band to move.
  if (reason == kPreviewMoved && event->count == 0) return 1;
  if (reason == kPreviewMoved || reason == kPreviewMovedHeld) {
    const std::int32_t tool = event->callbackData;
    ShowStatusText(1, tool == kMidPointLineTool   ? kMidPointEndPrompt
                      : tool == kConnectedLineTool ? kConnectedEndPrompt
                                                   : kSingleEndPrompt);
    DataEntryBar_SetMode(6);
  } else if (reason == kPreviewDragEnded) {
    EraseContactHints();
    Pt3D first = event->GetPt(0);
    if (gSCData) gSCData->SetReferencePoint(&first, 1);
  }
  if (event->count < 1) return gLineToolLoopBand ? 1 : 0;
  Pt3D p0 = event->GetPt(0), p1 = point;
  bool created = false;
  if (!gLineToolLoopBand) {
    gLineToolLoopBand = LineClass::ConstructEmpty();
    if (!gLineToolLoopBand) return 0;
    const Pt3D ends[2] = {p0, p1};
    gLineToolLoopBand->AssignPoints(ends, 2);
    gLineToolLoopBand->SetColor(0, 0, 0);
    event->toolObject = 1;
    DataEntryBar_ShowEntity(0);
    // Must come before LineSnapConstrain below, which relies on the first end recorded here.
    StartLineContacts(event);
    created = true;
  }
  // Once the band exists, Ctrl starts nothing until the next line.
  if (globals) globals->SetControlKeyHook(nullptr);
  // Coincident points give no direction to classify a contact by.
  if (Pt3DDistance(p0, p1) > kLineToolLoopSame) {
    Pt3D ends[2];
    if (LineSnapConstrain(event, reason, p1, ends)) {
      p0 = ends[0];
      p1 = ends[1];
    }
  }
  // A length or angle the user typed holds while the pointer moves on.
  p1 = LineBandEndHeld(p0, p1, event->callbackData == kMidPointLineTool ? 2 : 1);
  // LineSnapConstrain may have switched the snaps off in this same call, so they are restored
  // after it.
  if (reason == kPreviewDragEnded) SetContactSnapFlags(1);
  // Drawing inverts, so the old picture has to be toggled off while the band still holds its old
  // points. A new band has no picture yet, and erasing it would leave a stray line.
  if (!created && reason != kPreviewRedraw && gLineToolLoopBand->HasPoints()) gLineToolLoopBand->Draw(-2);
  if (event->callbackData == kMidPointLineTool) {
    gLineToolLoopBand->Header.SetSubType(LineSubType::kMidpoint);
    // The first click is the middle, and the start mirrors the pointer about it: middle (2, 0) and
    // pointer (5, 1) give start (-1, -1). The middle is stored as the third point.
    const Pt3D points[3] = {2 * p0 - p1, p1, p0};
    gLineToolLoopBand->AssignPoints(points, 3);
  } else {
    const Pt3D points[2] = {p0, p1};
    gLineToolLoopBand->AssignPoints(points, 2);
  }
  gLineToolLoopBand->Draw(2);
  LineBar_FillFromLine(gLineToolLoopBand);
  return 1;
}

short CommitLine(EntData* entity, InputEvent* event) {
  if (!entity) return 0;
  // Ownership passes to this function with the call: if the input has fewer than two points or the
  // list refuses the entity, it is deleted here.
  if (!event || event->count < 2 || !gEntList || !gEntList->Append(entity)) {
    delete entity;
    return 0;
  }
  entity->Regenerate();
  entity->Draw(1);
  if (entity->Header.Kind == EntKind::kLine) LineBar_FillFromLine(entity);
  DataEntryBar_Update(entity);
  if (UndoManager* undo = gUndo) {
    const LocalString title(entity->Header.Kind == EntKind::kLine ? kLineUndoTitle : kCurveUndoTitle);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    entity->UndoAction(3, 0);
    undo->CloseGroup();
  }
  // The line remembered here is the one that Ctrl copies and that values typed later change.
  gLastLine.Set(entity);
  return 1;
}
