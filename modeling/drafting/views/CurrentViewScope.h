#pragma once
// Makes a camera the current view (gCurView) for the scope's lifetime; a
// null camera leaves the current view as it is.
#include "display/view/View.h"

class CurrentViewScope {
 public:
  explicit CurrentViewScope(ViewClass* view) : saved_(gCurView) {
    if (view) gCurView = view;
  }
  ~CurrentViewScope() { gCurView = saved_; }
  CurrentViewScope(const CurrentViewScope&) = delete;
  CurrentViewScope& operator=(const CurrentViewScope&) = delete;

 private:
  ViewClass* saved_;
};
