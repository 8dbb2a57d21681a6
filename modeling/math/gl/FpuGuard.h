#pragma once
// Masks every floating-point exception while the driver runs, and restores
// the caller's set on leaving, also when an exception leaves the scope.
#include "math/MathUtil.h"

class FpuGuard {
 public:
  FpuGuard() : saved_(FpuMaskAllExceptions()) {}
  ~FpuGuard() { FpuRestoreExceptionMask(saved_); }
  FpuGuard(const FpuGuard&) = delete;
  FpuGuard& operator=(const FpuGuard&) = delete;

 private:
  int saved_;
};
