/*
 * Turns the render kit's progress reports into status text, log lines and a running pass number.
 * RND2_ProgressCallback takes each report's code apart and sends percentages to ReportPercent;
 * everything else becomes one log line. ReportPercent tells a new pass by a falling percentage,
 * restarts the pass timer and limits how often the status text is rewritten. What it remembers
 * between reports lives in file-level variables, which start afresh only when a report finds
 * gRenderPassIndex at 0.
 */
#include "rurarivadev/RenderProgress.h"

#include <cstdio>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/ProgressReport.h"
#include "base/StatusMessage.h"
#include "base/msglog.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"

std::int32_t gRenderPassCount = 1;
std::int32_t gRenderPassIndex = 0;

namespace {

constexpr char kSource[] = "modeling/rurarivadev/render2";
constexpr std::uint32_t kTextPass = 3774, kTextElapsed = 3775, kTextPassTime = 3784, kTextRemaining = 3785,
                        kTextStarting = 5958;

// Kept across reports, reset at the first report of a render.
double gLastPercent = 100.0;
// The elapsed time at the last status update; zero or less makes the next report show at once.
double gLastUpdate = -1.0;

std::string RenderProgressText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// The time fields are printed with %lu, where a negative number would show up as a huge one.
unsigned long U(int n) { return static_cast<unsigned long>(n < 0 ? 0 : n); }

// The timer of the world whose render runs, else the main world's.
zolRenderWorld* TimedWorld() { return RND2_RenderingWorld() ? RND2_RenderingWorld() : REN2_pRenderWorld; }

// Without a world the line is still logged, with a time of 00:00:00.
void RestartPassTimer() {
  zolRenderWorld* world = TimedWorld();
  int h = 0, m = 0, s = 0;
  if (world) world->RestartTimer(&h, &m, &s);
  char text[256];
  CFormat(text, sizeof text, "%s: %ld/%ld  %s: %02lu:%02lu:%02lu", RenderProgressText(kTextPass).c_str(),
          static_cast<long>(gRenderPassIndex), static_cast<long>(gRenderPassCount),
          RenderProgressText(kTextPassTime).c_str(), U(h), U(m), U(s));
  MSGLOG_Info(text, kSource, __LINE__);
}

void FlushJournal() {
  if (LiFile journal = RND2_Journal()) LiFileFlush(journal);
}

void ReportPercent(double value) {
  // Setting the last percentage to 100 makes a first report below 100 count as a fall, which moves
  // the index from 0 to 1. The test for an index above 0 keeps that step from restarting the pass
  // timer.
  if (gRenderPassIndex == 0) {
    gLastPercent = 100.0;
    gLastUpdate = -1.0;
  }
  // Narrowing to float turns a value a hair below 100, such as 99.999999999, into exactly 100,
  // which the tests below look for.
  const double p = static_cast<float>(value);
  // A report of 97 followed by one of 3 is a fall; two equal reports are not.
  if (p < gLastPercent) {  // a new pass started
    if (gRenderPassIndex > 0 && gRenderPassIndex <= gRenderPassCount) {
      RestartPassTimer();
      gLastUpdate = -1.0;  // the pass's own time starts again
      RND2_FlushEvents();
    }
    // The index stops at the count, so this step cannot make the text read 4/3.
    if (gRenderPassIndex < gRenderPassCount) ++gRenderPassIndex;
  }
  gLastPercent = p;
  zolRenderWorld* world = TimedWorld();
  int eh = 0, em = 0, es = 0, rh = 0, rm = 0, rs = 0;
  const double elapsed = world ? world->GetElapsedTime(&eh, &em, &es) : 0.0;
  if (world) world->GetRemainingTime(p, &rh, &rm, &rs);
  // Reports in quick succession are skipped to spare the status line, but one of 100 or more
  // always gets through, so the end of a pass is shown.
  if (gLastUpdate <= 0.0 || elapsed - gLastUpdate > 1.0 || p >= 100.0) {
    char text[320];
    CFormat(text, sizeof text, "%s: %ld/%ld...%3.2f%%  %s: %02lu:%02lu:%02lu  %s: %02lu:%02lu:%02lu",
            RenderProgressText(kTextPass).c_str(), static_cast<long>(gRenderPassIndex),
            static_cast<long>(gRenderPassCount), p, RenderProgressText(kTextElapsed).c_str(), U(eh), U(em), U(es),
            RenderProgressText(kTextRemaining).c_str(), U(rh), U(rm), U(rs));
    ReportStatusText(kStatusMessage, text);
    ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
    gLastUpdate = elapsed;
    if (p == 100.0 && gRenderPassCount > 1) {
      if (world) world->RestartTimer();
      gLastUpdate = -1.0;
      if (gRenderPassIndex < gRenderPassCount) ++gRenderPassIndex;
      RND2_FlushEvents();
    }
  }
  FlushJournal();
}

}  // namespace

void RND2_ProgressCallback(std::int32_t code, const LiValue* value) {
  // The code is packed: the module from bit 16 up, the process in bits 8 to 15, the kind in bits 1
  // to 7, and bit 0 set for main. 0x00030205 is module 3, process 2, kind 4, main.
  const std::int32_t module = code >> 16, process = (code >> 8) & 0xFF, kind = code & 0xFE;
  const bool main = (code & 1) != 0;
  const char* moduleName = LiModuleString(module);
  const char* processName = LiProgressGetProcessString(module, process);
  // Null names become empty strings, because a std::string cannot be built from a null pointer.
  const std::string mod = moduleName ? moduleName : "", proc = processName ? processName : "";
  const std::int32_t tag = value ? value->type : 0;
  // Only a percentage sent as a double drives the pass number and the status text, and it leaves
  // no log line here; reports of other types are just logged.
  if (kind == LI_PROGRESS_REPORT && tag == LI_TYPE_DFLOAT) {
    ReportPercent(value->d);
    return;
  }
  char detail[1200];
  switch (kind) {
    case LI_PROGRESS_START:
      if (tag == LI_TYPE_STRING && value->s)
        CFormat(detail, sizeof detail, "START: Mod(%s) Proc(%s): [%s]", mod.c_str(), proc.c_str(), value->s);
      else
        CFormat(detail, sizeof detail, "START: Mod(%s) Proc(%s)", mod.c_str(), proc.c_str());
      break;
    case LI_PROGRESS_REPORT: {
      // Holds the string value cut to 1000 characters, which leaves room for the "STRING[...]"
      // around it.
      char what[1100];
      if (tag == 0)
        CFormat(what, sizeof what, "TICK");
      else if (tag == LI_TYPE_UINT32)
        CFormat(what, sizeof what, "NAT32[%d]", static_cast<int>(value->i32));
      else if (tag == LI_TYPE_SFLOAT)
        CFormat(what, sizeof what, "FLOAT[%g]", static_cast<double>(value->f));
      else if (tag == LI_TYPE_STRING)
        CFormat(what, sizeof what, "STRING[%.1000s]", value->s ? value->s : "");
      else
        CFormat(what, sizeof what, "UNKNOWN[%ld]", static_cast<long>(tag));
      CFormat(detail, sizeof detail, "PROGRESS: Mod(%s) Proc(%s) %s", mod.c_str(), proc.c_str(), what);
      break;
    }
    case LI_PROGRESS_END:
      CFormat(detail, sizeof detail, "END: Mod(%s) Proc(%s)", mod.c_str(), proc.c_str());
      break;
    default:
      CFormat(detail, sizeof detail, "DEFAULT: Mod(%s) Proc(%s) Flag[%ld]", mod.c_str(), proc.c_str(),
                    static_cast<long>(kind));
      break;
  }
  MSGLOG_Info((std::string(main ? "Main " : "Sub ") + detail).c_str(), kSource, __LINE__);
}

// Shows the pass it is given instead of gRenderPassIndex, and leaves the pass number and the
// timers as they are.
void RND2_ShowPassStatus(std::int32_t pass) {
  char text[256];
  CFormat(text, sizeof text, "%s: %ld/%ld...  %s: %s", RenderProgressText(kTextPass).c_str(), static_cast<long>(pass),
          static_cast<long>(gRenderPassCount), RenderProgressText(kTextElapsed).c_str(),
          RenderProgressText(kTextStarting).c_str());
  ReportStatusText(kStatusMessage, text);
  RND2_FlushEvents();
}
