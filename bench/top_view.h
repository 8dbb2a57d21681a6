#pragma once
// A top view of the benchmarks' screen, the origin at scale 1, made the
// current and the window's view.
#include "display/view/View.h"

namespace bench {

template <int Right, int Bottom>
ViewClass& TopView() {
  static ViewClass view = [] {
    ViewClass v;
    v.SetScreenRect(0, Right, 0, Bottom);
    v.SetStandardOrientation(3, false);
    v.ShowOriginAtScale(1.0);
    return v;
  }();
  gWinView = gCurView = &view;
  return view;
}

}  // namespace bench
