#pragma once
// Two switches that long kernel work reads: whether it may show progress and
// whether Escape may interrupt it. Both are on unless an operation holds them
// off for its duration (and restores them afterwards).
#include <cstdint>

struct KernelWorkFlags {
  std::uint8_t AllowProgress = 1;
  std::uint8_t AllowKernelInterrupt = 1;
};

KernelWorkFlags& KernelWork();

// Holds Escape's interrupt off (and the progress display too, when asked)
// for its lifetime; the switches take their old values back afterwards.
class QuietKernelWork {
 public:
  explicit QuietKernelWork(bool progressToo) : saved_(KernelWork()) {
    KernelWork().AllowKernelInterrupt = 0;
    if (progressToo) KernelWork().AllowProgress = 0;
  }
  ~QuietKernelWork() { KernelWork() = saved_; }
  QuietKernelWork(const QuietKernelWork&) = delete;
  QuietKernelWork& operator=(const QuietKernelWork&) = delete;

 private:
  KernelWorkFlags saved_;
};
