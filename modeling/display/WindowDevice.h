#pragma once
// The current drawing window's device, current for the 2D layer while the
// holder lives, for feedback drawn straight onto the window; inner holders
// reuse the outer one's.
#include "display/ScopedDC.h"
#include "plat/window.h"

class WindowDevice {
 public:
  WindowDevice();
  ~WindowDevice();
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;
  // Whether a device is current (this holder's or an outer one's).
  explicit operator bool() const { return held_; }

 private:
  static inline int depth_ = 0;
  static inline bool outerHeld_ = false;
  plat::Wnd wnd_ = 0;
  plat::Dc dc_ = 0;
  bool held_ = false;
  bool outer_ = false;
  ScopedDC scoped_;
};
