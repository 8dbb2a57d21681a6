#include "plat/crash.h"

#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace plat {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kAltStackSize = 64 * 1024;

std::atomic<bool> gArmed{false};
std::atomic<bool> gUsed{false};
// exit() was called while the guarded body ran (the toolkit ends the process
// so when its display goes): static destructors are tearing down what the
// program's handler would walk.
std::atomic<bool> gEnding{false};
sigjmp_buf gJump;
CrashInfo gCaught;

void RestoreDefaults() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int s : kSignals) sigaction(s, &dfl, nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  // Whatever happens from here on ends the process the default way.
  RestoreDefaults();
  if (!gArmed.exchange(false)) {
    raise(signal);
    return;
  }
  if (gEnding) _exit(1);
  gCaught.signal = signal;
  gCaught.code = CrashCodeOfSignal(signal, info ? info->si_code : 0);
  gCaught.address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
  siglongjmp(gJump, 1);
}

void MarkEndingIfArmed() {
  if (gArmed) gEnding = true;
}

}  // namespace

bool ProcessEnding() { return gEnding; }

std::uint32_t CrashCodeOfSignal(int signal, int subCode) {
  switch (signal) {
    case SIGSEGV: return 0xC0000005u;
    case SIGFPE: return subCode == FPE_INTDIV ? 0xC0000094u : subCode == FPE_FLTDIV ? 0xC000008Eu : 0xC0000090u;
    case SIGILL: return 0xC000001Du;
    case SIGBUS: return 0x80000002u;
    case SIGABRT: return 0xC0000025u;
    default: return 0;
  }
}

bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  return false;
}

int RunGuarded(const std::function<int()>& body, const std::function<void(const CrashInfo&)>& onCrash) {
  if (gUsed.exchange(true)) return body();
  static std::vector<char> altStack(kAltStackSize);
  stack_t stack {};
  stack.ss_sp = altStack.data();
  stack.ss_size = altStack.size();
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaction(s, &action, nullptr);
  // Registered after every static made so far, so it runs before their
  // destructors.
  std::atexit(MarkEndingIfArmed);

  if (sigsetjmp(gJump, 1) != 0) {
    // Back on the guarded thread's own stack, with the signal handlers reset.
    if (onCrash) onCrash(gCaught);
    return -1;
  }
  gArmed = true;
  const int result = body();
  gArmed = false;
  RestoreDefaults();
  return result;
}

}  // namespace plat
