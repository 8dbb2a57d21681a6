/*
 * Lets the user pick one of the savable picture types from a drop-down list. The constructor fills
 * the list in the order of offered_, so a row's position is also its index in that vector, and
 * DoDialog relies on this to turn a selection into chosenType_. OK ends the dialog with 1, after
 * which GetChosenType gives the type.
 */
#include "dialogs/zolSaveLastImageDlgC.h"

#include <string>

#include "base/AsciiCase.h"
#include "base/FileTypes.h"
#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "drafting/PictClass.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kSaveLastImageDlgTitle = 5951, kSaveLastImageDlgOkText = 128;

}  // namespace

std::vector<std::int16_t> SaveLastImageTypes() { return SavablePictureTypes(); }

zolSaveLastImageDlgC::zolSaveLastImageDlgC(std::uint32_t, std::uint32_t windowFlags)
    : zolDialog(nullptr, kIdDialog, LanguageText(kSaveLastImageDlgTitle).c_str(), DialogRect(0, 0, 240, 80),
                windowFlags | DialogOwnerFlag(), nullptr, "SaveLastImage"),
      offered_(SaveLastImageTypes()) {
  if (GetSysObj()) LoadLayout(kPlaceSavedOrCentred, 0);
  auto* list = new zolDropDownControl(this, kTypeList, 0, DialogRect(20, 20, 220, 200));
  for (std::int16_t type : offered_) {
    // The short name is the type's extension, in capitals.
    const char* extension = FILE_GetFileTypeExtension(type);
    // A type without an extension still gets a row, with empty text, so that later rows keep
    // matching their index in offered_.
    list->AddItem(AsciiUppered(extension ? extension : "").c_str());
  }
  list->SetSelection(0);
  // Follows the preselected row 0; with nothing offered the choice becomes 0 instead of the
  // default kBmpType.
  chosenType_ = offered_.empty() ? 0 : offered_.front();
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kSaveLastImageDlgOkText).c_str(), DialogRect(20, 50, 115, 70));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(125, 50, 220, 70));
}

zolSaveLastImageDlgC::~zolSaveLastImageDlgC() = default;

void zolSaveLastImageDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdOk && event->reason == BTN_CLICKED) {
    EndDialog(1);
    event->handled = 1;
  } else if (controlId == kTypeList && event->reason == LIST_SELCHANGE) {
    // Stays -1 when the list is missing, and the range check then keeps the former choice.
    std::int32_t at = -1;
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kTypeList))) list->GetSelection(&at, nullptr, 0);
    if (at >= 0 && at < static_cast<std::int32_t>(offered_.size())) chosenType_ = offered_[static_cast<std::size_t>(at)];
  }
}
