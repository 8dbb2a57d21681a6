#pragma once
// User moves and resizes of pop-up windows become WM_MOVING / WM_SIZING and
// WM_MOVE, as the system would send them during and after a drag.
#include "plat/types.h"

namespace plat::detail {

struct WindowRecord;

// Starts watching the pop-up window's geometry.
void WatchPopupGeometry(WindowRecord& rec);

// Held while the program places a window itself: that change sends nothing,
// and the window's rectangle afterwards is the known one.
class ProgramPlacement {
 public:
  explicit ProgramPlacement(WindowRecord& rec);
  ~ProgramPlacement();
  ProgramPlacement(const ProgramPlacement&) = delete;
  ProgramPlacement& operator=(const ProgramPlacement&) = delete;

 private:
  WindowRecord& rec_;
};

}  // namespace plat::detail
