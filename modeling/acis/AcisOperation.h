#pragma once
// What every solid operation shares: the user's interrupt of kernel work,
// the relaxed-tolerance retry and failure outcomes that say what failed.
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/Outcome.h"

// The absolute resolution of the one retried call after a failed boolean.
inline constexpr double kRelaxedResAbs = 0.0001;

// Where the kernel layer asks whether to stop: the shell installs a peek at
// its event queue for Escape. Without one nothing interrupts.
using AcisInterruptPeek = bool (*)();
void SetAcisInterruptPeek(AcisInterruptPeek peek);
// Whether the installed peek sees Escape now (never without one).
bool AcisEscapePeeked();
// Asked by the kernel layer while it works: sets AppContext::KernelInterrupt
// to kErrorInterrupted when the peek answers yes (and work may be
// interrupted), back to 0 otherwise; true means stop.
bool AcisInterruptHook();
// Installs the hook into the kernel layer (done when the kernel starts).
void InstallAcisInterruptHook();

// True when the user stopped the kernel work that just ended, or the outcome
// says so.
bool AcisInterrupted(const kern::Outcome& outcome = {});
// Clears a stop left from earlier work before an operation starts.
void AcisClearInterrupt();

// A failure outcome (error 1) with the text; every failure road reports one.
kern::Outcome AcisFailure(const char* text = nullptr);
// The outcome, made a failure when a road that failed holds a success.
kern::Outcome AcisAsFailure(kern::Outcome outcome);

// Runs the call; when it fails (and was not interrupted), runs it once more
// with the absolute resolution relaxed, restoring it right after the call.
template <class Call>
kern::Outcome AcisRetryRelaxed(Call&& call) {
  kern::Outcome outcome = call();
  if (outcome.ok() || AcisInterrupted(outcome)) return outcome;
  {
    kern::ResAbsScope relaxed(kRelaxedResAbs);
    outcome = call();
  }
  return outcome;
}
