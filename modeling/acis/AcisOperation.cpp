/*
 * Polls the installed peek while the kernel works and mirrors the answer in
 * globals->KernelInterrupt, which AcisInterrupted reads once the call has ended.
 */
#include "acis/AcisOperation.h"

#include "cad_entities/core/AppContext.h"
#include "kernel/Interrupt.h"

namespace {

AcisInterruptPeek gPeek = nullptr;

}  // namespace

void SetAcisInterruptPeek(AcisInterruptPeek peek) { gPeek = peek; }

bool AcisEscapePeeked() { return gPeek != nullptr && gPeek(); }

bool AcisInterruptHook() {
  // Without globals polling counts as allowed; with them a cleared EscapePollEnabled means the
  // peek is not even asked.
  const bool allowed = !globals || globals->EscapePollEnabled;
  const bool stop = gPeek != nullptr && allowed && gPeek();
  if (globals) globals->KernelInterrupt = stop ? kErrorInterrupted : 0;
  return stop;
}

void InstallAcisInterruptHook() { kern::SetInterruptCheck(AcisInterruptHook); }

bool AcisInterrupted(const kern::Outcome& outcome) {
  if (outcome.error == kern::err::Interrupted) return true;
  return globals && globals->KernelInterrupt == kErrorInterrupted;
}

void AcisClearInterrupt() {
  if (globals) globals->KernelInterrupt = 0;
}

kern::Outcome AcisFailure(const char* text) { return kern::Fail(kern::err::Failed, text ? text : ""); }

kern::Outcome AcisAsFailure(kern::Outcome outcome) {
  // Only the error code changes; text and culprit stay for the report.
  if (outcome.ok()) outcome.error = kern::err::Failed;
  return outcome;
}
