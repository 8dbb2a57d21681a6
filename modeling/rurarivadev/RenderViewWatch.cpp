#include "rurarivadev/RenderViewWatch.h"

namespace {

struct RenderedView {
  const ViewClass* view = nullptr;
  ViewClass::Shown shown;
};
RenderedView gRenderedView;

std::int32_t ViewChangedInterrupt() {
  const ViewClass* view = gWinView ? gWinView : gCurView;
  const bool same = view && view == gRenderedView.view && view->IsShownAs(gRenderedView.shown);
  return same ? 0 : LI_INTERRUPTED;
}

}  // namespace

RenderViewWatch::RenderViewWatch(const ViewClass& view) : before_(LiCallBackGet(LI_CALLBACK_INTERRUPT)) {
  gRenderedView = {&view, view.CurrentShown()};
  LiCallBackSet(LI_CALLBACK_INTERRUPT, reinterpret_cast<LiCallBack>(ViewChangedInterrupt));
}

RenderViewWatch::~RenderViewWatch() {
  LiCallBackSet(LI_CALLBACK_INTERRUPT, before_);
  gRenderedView = {};
}
