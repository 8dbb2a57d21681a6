#include "kernel/src/FaultTrap.h"

#include <OSD_SIGSEGV.hxx>
#include <Standard_ErrorHandler.hxx>
#include <pthread.h>
#include <signal.h>

#include <array>
#include <mutex>

namespace kern::detail {
namespace {

constexpr std::array<int, 4> kTrapped{SIGSEGV, SIGBUS, SIGFPE, SIGILL};

thread_local FaultScope* tActive = nullptr;

// The handlers found when the trap was put in front, one per trapped signal.
std::array<struct sigaction, kTrapped.size()> gPrevious{};
std::mutex gInstalling;
// The failure a fault becomes inside the library's own signal blocks, made
// beforehand: nothing is allocated while the handler runs.
Handle(Standard_Failure) gFault;

std::size_t SlotOf(int signal) {
  for (std::size_t i = 0; i < kTrapped.size(); ++i)
    if (kTrapped[i] == signal) return i;
  return 0;
}

void OnFault(int signal, siginfo_t* info, void*) {
  if (FaultScope* scope = tActive) {
    scope->signal = signal;
    // The jumps below leave the handler for good: the signal must not stay
    // blocked behind them (a sanitizer's wrapper of the handler blocks it
    // while the handler runs), or the next fault ends the process.
    sigset_t trapped;
    sigemptyset(&trapped);
    sigaddset(&trapped, signal);
    pthread_sigmask(SIG_UNBLOCK, &trapped, nullptr);
    // Inside one of the library's signal blocks the library takes the
    // fault: it jumps there and throws the failure on from its block, so
    // that the frames between unwind and its list of blocks stays whole.
    if (gFault && Standard_ErrorHandler::IsInTryBlock()) gFault->Jump();
    tActive = nullptr;
    siglongjmp(scope->jump, 1);
  }
  // Not guarded work: the handler from before takes the fault. A fault of
  // the processor comes again when the instruction is run again on return;
  // a signal that was sent is sent again.
  sigaction(signal, &gPrevious[SlotOf(signal)], nullptr);
  if (!info || info->si_code <= 0) raise(signal);
}

}  // namespace

FaultScope::FaultScope() noexcept : outermost_(tActive == nullptr) {
  if (outermost_) tActive = this;
}

FaultScope::~FaultScope() {
  if (outermost_ && tActive == this) tActive = nullptr;
}

void InstallFaultTrap() {
  const std::lock_guard<std::mutex> lock(gInstalling);
  if (gFault.IsNull()) gFault = new OSD_SIGSEGV("The modelling kernel met a fault of the processor.");
  for (std::size_t i = 0; i < kTrapped.size(); ++i) {
    struct sigaction current {};
    if (sigaction(kTrapped[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &OnFault) continue;
    struct sigaction trap {};
    trap.sa_sigaction = &OnFault;
    // Not blocked while it runs: the jump leaves the handler for good, and
    // the guard's jump point does not restore a signal mask.
    trap.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&trap.sa_mask);
    if (sigaction(kTrapped[i], &trap, &gPrevious[i]) != 0) gPrevious[i] = current;
  }
}

}  // namespace kern::detail
