#include "ui/commands/Progress.h"

#include <cstring>
#include <string>
#include <new>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolProgressDlgC.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "ui/commands/Palettes.h"
#include "ui/SurfaceFill.h"
#include "ui/zolEventPump.h"
#include "windows/system/CommandLine.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kInk = 0xFF000000;        // colour index 0
constexpr std::uint32_t kBarBackground = 0xFFFFFFFF;

zolProgressDlgC* gProgressDialog = nullptr;
zolProgressDlgC* gLinesDialog = nullptr;
// The two-line form whose second line stands without a bar.
zolProgressDlgC* gTextLinesDialog = nullptr;
// The dialog of a job that may be cancelled: hidden when the job ends and
// made anew at the next job's first report, so that a press counts for one
// job.
zolProgressDlgC* gCancelDialog = nullptr;
bool gCancelJobEnded = false;
std::int16_t gDisplayEnabled = 1;
std::int16_t gBarDrawn = 0;
std::uint8_t gCursorFrame = 15;
std::uint32_t gLastFrameTime = 0;
// When each display last painted, for the thinning of frequent reports.
std::uint32_t gLinesPainted = 0;
std::uint32_t gDialogPainted = 0;
std::string gLinesMessage;
std::string gDialogMessage;

std::uint32_t TickCount() { return static_cast<std::uint32_t>(plat::TickCount64() * 60 / 1000); }
ProgressClock gClock = TickCount;

bool Printing() { return globals && globals->Printing; }

void DrawStatusBar(std::int32_t total, std::int32_t current) {
  const plat::Wnd window = gStatusLine->GetWindow();
  if (!window) return;
  const plat::Rect box = ProgressBarRect(*gStatusLine);
  if (!gBarDrawn) {
    FillSurfaceRect(window, box, kBarBackground);
    FrameSurfaceRect(window, box, kInk);
  }
  const std::int64_t width = box.right - box.left;
  const int filled = current >= total ? box.right : box.left + static_cast<int>(width * current / total);
  FillSurfaceRect(window, {box.left, box.top, filled, box.bottom}, kInk);
  plat::FlushSurface(window, &box);
  gBarDrawn = 1;
}

// One plain dialog lives as long as the program, shown again for each job;
// the two-line form of the file readers has its own.
zolProgressDlgC* Dialog(zolProgressDlgC*& kept, std::uint32_t style) {
  if (!kept) kept = new (std::nothrow) zolProgressDlgC(style);
  return kept;
}

void ShowDialogProgress(std::int16_t kind, const char* message, std::int32_t total, std::int32_t current) {
  if (kind == kProgressCancelDialog && gCancelJobEnded) {
    delete gCancelDialog;
    gCancelDialog = nullptr;
    gCancelJobEnded = false;
  }
  zolProgressDlgC* dialog =
      kind == kProgressCancelDialog ? Dialog(gCancelDialog, PROGDLG_CANCEL) : Dialog(gProgressDialog, 0);
  if (!dialog) return;
  const bool newText = message && gDialogMessage != message;
  if (!ProgressPaintDue(&gDialogPainted, newText || !dialog->IsShown() || current >= total)) return;
  if (message) gDialogMessage = message;
  dialog->RunLoop();
  if (message) dialog->SetMessage(message);
  dialog->SetProgress(static_cast<double>(current) / total);
}

}  // namespace

void ShowProgressLines(const char* message, double progress, const char* subMessage, double subProgress) {
  if (IsHiddenMode() || (globals && !globals->ProgressEnabled) || !gDisplayEnabled || Printing()) return;
  const bool subBar = subProgress >= 0;
  zolProgressDlgC* dialog = subBar ? Dialog(gLinesDialog, PROGDLG_SUBBAR) : Dialog(gTextLinesDialog, PROGDLG_SUBTEXT);
  if (!dialog) return;
  // A reader reports every record; a new step's text shows at once.
  const bool newText = message && gLinesMessage != message;
  if (!ProgressPaintDue(&gLinesPainted, newText || !dialog->IsShown() || progress >= 1.0)) return;
  if (message) gLinesMessage = message;
  dialog->RunLoop();
  if (message) dialog->SetMessage(message);
  dialog->SetProgress(progress);
  if (subMessage) dialog->SetSubMessage(subMessage);
  if (subBar) dialog->SetSubProgress(subProgress);
}

bool ProgressPaintDue(std::uint32_t* lastPaint, bool force) {
  constexpr std::uint32_t kTicksBetweenPaints = 6;
  const std::uint32_t now = gClock();
  if (!force && *lastPaint != 0 && now - *lastPaint < kTicksBetweenPaints) return false;
  *lastPaint = now ? now : 1;
  return true;
}

void SetProgressEnabled(std::int16_t on) { gDisplayEnabled = on; }
std::uint8_t BusyCursorFrame() { return gCursorFrame; }
void SetProgressClock(ProgressClock clock) { gClock = clock ? clock : static_cast<ProgressClock>(TickCount); }
zolProgressDlgC* GetProgressDialog() { return gProgressDialog; }
zolProgressDlgC* GetProgressLinesDialog() { return gLinesDialog; }
zolProgressDlgC* GetProgressTextLinesDialog() { return gTextLinesDialog; }
zolProgressDlgC* GetCancelProgressDialog() { return gCancelDialog; }

bool ProgressCancelPressed() {
  if (!gCancelDialog || !gCancelDialog->IsShown()) return false;
  // The press waits in the queue until it is taken; a job's loop takes none.
  constexpr int kEventsPerPoll = 32;
  for (int i = 0; i < kEventsPerPoll && plat::QueueStatus() != 0; ++i)
    ToolkitNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  return gCancelDialog && gCancelDialog->IsCancelled();
}

plat::Rect ProgressBarRect(const StatusLine& line) {
  // The bar stands after the prompt.
  const int left = line.msgX + 6 * static_cast<int>(std::strlen(line.prompt));
  return {left, line.top + 4, line.right - 5, line.bottom - 4};
}

bool ProgressReportPasses(std::int16_t kind, std::int32_t total, std::int32_t step, std::int32_t current) {
  if (total < 5) return false;
  if (step < 1 || kind == kProgressDialog) step = 1;
  if (current <= total - 1 && step != 1 && current % step != 0) return false;
  return true;
}

void ShowProgress(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step, std::int32_t current) {
  if (IsHiddenMode()) return;
  if (globals && !globals->ProgressEnabled) return;
  if (!gDisplayEnabled) return;
  if (kind == kProgressBusyCursor) {
    // A busy operation's text shows in the status line while it lasts.
    if (message) ShowStatusMessage(4, 0, message);
    if (gClock() - gLastFrameTime > 2) {
      // The cursor table is not loaded yet: the frame only advances.
      if (++gCursorFrame > 18) gCursorFrame = 15;
      gLastFrameTime = gClock();
    }
    return;
  }
  if (!gStatusLine || Printing()) return;
  if (!ProgressReportPasses(kind, total, step, current)) return;
  if (kind == kProgressStatusBar) DrawStatusBar(total, current);
  if (kind == kProgressDialog || kind == kProgressCancelDialog) ShowDialogProgress(kind, message, total, current);
}

// Each kind ends only its own display: an operation of one kind runs inside
// one of another (a model's links read while its records fill the bar).
void StatusLine::Update(std::int16_t kind) {
  if (Printing()) return;
  if (kind == kProgressDialog) {
    for (zolProgressDlgC* dialog : {gProgressDialog, gLinesDialog, gTextLinesDialog, gCancelDialog})
      if (dialog) dialog->Close();
    gCancelJobEnded = gCancelDialog != nullptr;
  } else if (kind == kProgressStatusBar && gBarDrawn) {
    if (gStatusLine) gStatusLine->Draw();
    ShowStatusMessage(5, 0, nullptr);
    gBarDrawn = 0;
  }
}

void StatusLine_Destroy() {
  if (gStatusLine) gStatusLine->FreeHelpTexts();
  delete gStatusLine;
  gStatusLine = nullptr;
  delete gProgressDialog;
  gProgressDialog = nullptr;
  delete gLinesDialog;
  gLinesDialog = nullptr;
  delete gTextLinesDialog;
  gTextLinesDialog = nullptr;
  delete gCancelDialog;
  gCancelDialog = nullptr;
}
