#pragma once
// The crash guard: a fatal signal (segmentation fault, bus error, arithmetic
// fault, illegal instruction, abort) on the guarded thread is caught on a
// stack of its own, once per process, and the program's handler then runs
// back on the guarded thread, outside the signal handler, where it may write
// files. A fault after that ends the process with the signal's default
// action: a crash inside the handler never recurses. A fault after exit()
// was called from inside the guarded body (among the static destructors)
// ends the process at once with status 1, without the handler: what it
// would save is being torn down.
#include <cstdint>
#include <functional>

namespace plat {

struct CrashInfo {
  std::uint32_t code = 0;       // the program's exception code of the signal
  int signal = 0;
  std::uintptr_t address = 0;   // the faulting address, 0 when none
};

// Runs body under the guard and returns its result; after a crash runs
// onCrash with what was caught and returns -1. Only the first call in a
// process guards; later calls run body unguarded.
int RunGuarded(const std::function<int()>& body, const std::function<void(const CrashInfo&)>& onCrash);

// True once exit() was called while the guarded body ran.
bool ProcessEnding();

// The program's exception code of a signal and its sub-code.
std::uint32_t CrashCodeOfSignal(int signal, int subCode);

// True when a debugger traces this process.
bool DebuggerAttached();

}  // namespace plat
