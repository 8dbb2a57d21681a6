#include "acis/AcisKernel.h"

#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/IgesTranslator.h"
#include "acis/KernelFileInfo.h"
#include "base/FileVersions.h"
#include "kernel/Kernel.h"

namespace {

// The layer's own version, written where older kernels wrote theirs.
constexpr int kRunningMajor = 7;
constexpr int kRunningMinor = 6;

bool gStarted = false;

}  // namespace

short KernelStart() {
  if (gStarted) return 1;
  const kern::Outcome started = kern::Start();
  if (!started.ok()) {
    AcisReportOutcome(started, nullptr, nullptr);
    return 0;
  }
  gStarted = true;
  IgesTranslatorStart();
  InstallAcisInterruptHook();
  // Stored for the options table; the fillet corners follow the library's own rules.
  SetCornerMatchOptions(1);
  SetKernelUnits(kern::InchUnits);
  return 1;
}

void SetCornerMatchOptions(short flag) {
  const double value = flag != 0 ? 1 : 0;
  kern::SetOption("align_corners", value);
  kern::SetOption("match_corners", value);
}

short KernelStop() {
  if (!gStarted) return 1;
  IgesTranslatorStop();
  kern::Stop();
  gStarted = false;
  return 1;
}

bool KernelStarted() { return gStarted; }

void KernelDropDeltaState() {}

double KernelSaveVersion(int* major, int* minor) {
  int ma = kRunningMajor, mi = kRunningMinor;
  switch (FILE_GetSaveVersion()) {
    case 0: ma = 4, mi = 0; break;
    case 1:
    case 2: ma = 5, mi = 0; break;
    case 5: ma = 6, mi = 0; break;
    case 6: ma = 7, mi = 0; break;
    case 7: ma = 8, mi = 0; break;
    case 8: ma = 12, mi = 0; break;
    default: break;
  }
  if (major) *major = ma;
  if (minor) *minor = mi;
  return ma + mi * 0.1;
}
