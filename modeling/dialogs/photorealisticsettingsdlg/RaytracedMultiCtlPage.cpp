/*
 * Builds the tab set of the three ray-traced pages and passes on to the page shown the events it
 * does not use itself. The state behind this is shown_: Activate, the opening event and a tab
 * change set it through Show, and ShownIndex turns it into the place stored on closing. Activate
 * has to come before the opening event, which restores the stored tab just when a page is already
 * shown.
 */
#include "dialogs/photorealisticsettingsdlg/RaytracedMultiCtlPage.h"

#include <algorithm>

#include "base/IniFile.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/RenderFixFile.h"
#include "ui/DialogParts.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"

RaytracedMultiCtlPage::RaytracedMultiCtlPage(zolRenderDlgC* dialog, std::int32_t pageId)
    : RenderStyleMultiCtlPage(dialog, pageId) {
  tabs_ = new zolTabPgMgrControl(dialog, TabSetId(), 0, DialogRect(5, 89, 405, kHeight));
  AddControl(tabs_, 1);
  // For a page set of id p the pages get p x 65536 + 2 to + 4, after the tab set's + 1. Their
  // controls add n x 256, so the ids stay apart while n is below 256.
  const std::int32_t base = pageId * 65536;
  tabPages_ = {new RTGeneralPage(dialog, base + 2), new RTAntiAliasingPage(dialog, base + 3),
               new RTAdvancedPage(dialog, base + 4)};
  for (RTSettingPage* page : tabPages_) tabs_->AddPage(page);
  SetBottom(kHeight);
}

// The tab set owns the pages and goes with the dialog's controls.
RaytracedMultiCtlPage::~RaytracedMultiCtlPage() = default;

int RaytracedMultiCtlPage::ShownIndex() const {
  const auto at = std::find(tabPages_.begin(), tabPages_.end(), shown_);
  return at == tabPages_.end() ? -1 : static_cast<int>(at - tabPages_.begin());
}

void RaytracedMultiCtlPage::Show(RTSettingPage* page) {
  // Hides the page left behind; the new one is not activated here, so the callers do that after
  // Show.
  if (shown_ && shown_ != page) shown_->Activate(0, 1);
  shown_ = page;
}

void RaytracedMultiCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  if (tabs_ && !tabs_->Pages().GetCurrentPage() && !tabPages_.empty()) tabs_->ShowPage(tabPages_.front()->GetId());
  auto* selected = tabs_ ? dynamic_cast<RTSettingPage*>(tabs_->Pages().GetCurrentPage()) : nullptr;
  Show(selected);
  if (shown_) shown_->Activate(show, focus);
  RenderStyleMultiCtlPage::Activate(show, focus);
}

void RaytracedMultiCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->group == kGroupDialog && event->reason == DLG_OPENED) {
    const IniFile fix(RenderFixFilePath(), false);
    // A missing entry reads as 0, the General page; a stored 3 is past the three pages and is
    // ignored.
    const std::uint32_t last = fix.GetUINT32(kSettingsSection, kLastTabEntry, std::uint32_t{0});
    if (last < tabPages_.size() && shown_ && tabPages_[last] != shown_) {
      Show(tabPages_[last]);
      tabs_->ShowPageByName(shown_->GetName());
      shown_->Activate(1, 1);
    }
    event->handled = 1;
    return;
  }
  if (event->group == kGroupDialog && event->reason == DLG_CLOSED) {
    if (const int index = ShownIndex(); index >= 0) {
      IniFile fix(RenderFixFilePath());
      fix.SetUINT32(kSettingsSection, kLastTabEntry, static_cast<std::uint32_t>(index));
    }
    event->handled = 1;
    return;
  }
  if (controlId == TabSetId() && event->reason == TAB_CHANGED) {
    Show(dynamic_cast<RTSettingPage*>(tabs_->Pages().GetCurrentPage()));
    if (shown_) shown_->Activate(1, 1);
    event->handled = 1;
    return;
  }
  if (shown_) shown_->HandleEvent(controlId, event);
}
