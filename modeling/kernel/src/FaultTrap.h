#pragma once
// A fault of the processor (a bad memory access, a bus error, an arithmetic
// or instruction trap) inside guarded modelling-library work ends that work
// with a failure instead of the program. The work is left where it was: a
// guarded operation builds its result apart from its inputs, so the model
// stays as it was. A fault inside one of the library's own signal blocks
// becomes the library's failure, thrown on from that block as any of its
// failures is; elsewhere the work is left by a jump, and what it had
// allocated is lost. A fault
// outside guarded work goes on to the handler that was installed before
// (the program's crash guard), as if the trap were not there.
#include <setjmp.h>

namespace kern::detail {

// One stretch of guarded work on this thread. Only the outermost scope of
// a thread is a jump point; nested guards run inside it.
class FaultScope {
 public:
  FaultScope() noexcept;
  ~FaultScope();
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;
  bool Outermost() const { return outermost_; }

  // Where the fault handler returns to, set by the guard's sigsetjmp.
  sigjmp_buf jump;
  // The signal that ended the work; 0 while none did.
  volatile int signal = 0;

 private:
  bool outermost_;
};

// Puts the trap in front of the fault handlers found, unless it is in front
// already (a handler installed later takes its place until this runs
// again). Called when the kernel starts.
void InstallFaultTrap();

}  // namespace kern::detail
