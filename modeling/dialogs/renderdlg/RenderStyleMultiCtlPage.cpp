#include "dialogs/renderdlg/RenderStyleMultiCtlPage.h"

#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "ui/zolEvent.h"

RenderStyleMultiCtlPage::RenderStyleMultiCtlPage(zolRenderDlgC* dialog, std::int32_t pageId)
    : zolCtlPage(dialog, pageId, nullptr, 0), dialog_(dialog) {}

RenderStyleMultiCtlPage::~RenderStyleMultiCtlPage() = default;

void RenderStyleMultiCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  for (auto& page : pages_) page->Activate(show, focus);
  zolCtlPage::Activate(show, focus);
}

void RenderStyleMultiCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  for (auto& page : pages_) {
    page->HandleEvent(controlId, event);
    if (event->handled) return;
  }
}

void RenderStyleMultiCtlPage::CommitAll() {
  for (auto& page : pages_) page->Commit();
}

RenderStyleParamCtlPage* RenderStyleMultiCtlPage::AddPage(std::unique_ptr<RenderStyleParamCtlPage> page) {
  if (!page) return nullptr;
  pages_.push_back(std::move(page));
  return pages_.back().get();
}
