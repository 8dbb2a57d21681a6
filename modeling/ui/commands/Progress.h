#pragma once
// Progress of long operations: a busy cursor, a bar in the status line or a
// modeless progress dialog, thinned so that short or frequent reports cost
// nothing. StatusLine::Update ends a report.
#include <cstdint>

#include "base/ProgressReport.h"
#include "ui/commands/StatusLine.h"

class zolProgressDlgC;


void ShowProgress(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step, std::int32_t current);
// Whether a report of that kind and counts is shown (total, step and current
// decide; hidden mode, printing and the switches are checked by ShowProgress).
bool ProgressReportPasses(std::int16_t kind, std::int32_t total, std::int32_t step, std::int32_t current);
// The switch of the status-line progress display (1 at start; 0 shows nothing).
// The two-line progress dialog (ProgressHooks::showLines).
void ShowProgressLines(const char* message, double progress, const char* subMessage, double subProgress);
void SetProgressEnabled(std::int16_t on);
// The next busy-cursor frame (15 to 18).
std::uint8_t BusyCursorFrame();
// The progress dialog once a dialog report made it, else none.
zolProgressDlgC* GetProgressDialog();
// The two-line dialog once ShowProgressLines made it, else none.
zolProgressDlgC* GetProgressLinesDialog();
// The form whose second line has no bar (a sub-progress below 0), else none.
zolProgressDlgC* GetProgressTextLinesDialog();
// The dialog with Cancel once a kProgressCancelDialog report made it (the
// last job's until the next one starts), else none.
zolProgressDlgC* GetCancelProgressDialog();
// ProgressHooks::cancelled: takes the events waiting, then whether that
// dialog's Cancel was pressed.
bool ProgressCancelPressed();
// The rectangle of the status-line bar (right and bottom exclusive).
plat::Rect ProgressBarRect(const StatusLine& line);
// Whether a display last painted at *lastPaint (ticks; 0: never) paints
// again now: at most ten times a second, at once when forced (a new step's
// text, the end of the job). Updates *lastPaint when it does.
bool ProgressPaintDue(std::uint32_t* lastPaint, bool force);
// Tick source of the busy cursor and of the paint thinning, in sixtieths of
// a second; replaceable for tests.
using ProgressClock = std::uint32_t (*)();
void SetProgressClock(ProgressClock clock);
