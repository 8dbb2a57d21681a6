#pragma once
// A render into the drawing window stops when the window's view changes
// while it runs (a zoom or turn let through between passes): what it would
// still draw is of a view no longer shown.
#include "display/view/View.h"
#include "renderkit/LiKit.h"

// For as long as it lives the kit's interrupt callback answers interrupted
// once the window's view (gWinView, else gCurView) is another than the one
// given or is no longer shown as it was; the callback before is put back.
class RenderViewWatch {
 public:
  explicit RenderViewWatch(const ViewClass& view);
  ~RenderViewWatch();
  RenderViewWatch(const RenderViewWatch&) = delete;
  RenderViewWatch& operator=(const RenderViewWatch&) = delete;

 private:
  LiCallBack before_;
};
