#pragma once
// The switches that long kernel work reads: whether it may show progress
// (here) and whether Escape may interrupt it (AppContext::EscapePollEnabled,
// the one switch the kernel's interrupt check reads). Both are on unless an
// operation holds them off for its duration and restores them afterwards.
#include <cstdint>

struct KernelWorkFlags {
  std::uint8_t AllowProgress = 1;
};

KernelWorkFlags& KernelWork();

// Holds Escape interruption off for its lifetime (and the progress display
// too unless told otherwise), then gives both back the values they had.
class QuietKernelWork {
 public:
  explicit QuietKernelWork(bool progressToo = true);
  ~QuietKernelWork();
  QuietKernelWork(const QuietKernelWork&) = delete;
  QuietKernelWork& operator=(const QuietKernelWork&) = delete;

 private:
  std::uint8_t escape_ = 0;
  std::uint8_t progress_ = 0;
  bool progressToo_;
};
