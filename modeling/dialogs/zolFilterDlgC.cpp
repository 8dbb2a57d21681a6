#include "dialogs/zolFilterDlgC.h"

#include <algorithm>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "plat/control.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kImportTitle = 6405, kExportTitle = 6406, kFileTypeText = 6407, kNoOptionsText = 6408;
constexpr std::uint32_t kOkText = 4, kCancelText = 5;

FilterDlgAnswerer& Answerer() {
  static FilterDlgAnswerer answerer;
  return answerer;
}

std::string TextOr(std::uint32_t id, const char* fallback) {
  const std::string text = LanguageText(id);
  return text.empty() ? fallback : text;
}

}  // namespace

zolFilterDlgC::zolFilterDlgC(bool forImport)
    : zolDialog(0, TextOr(forImport ? kImportTitle : kExportTitle, forImport ? "Import" : "Export").c_str(),
                DialogRect(150, 120, 450, 410), kDlgModal | DialogOwnerFlag()),
      DialogFilterPage(this, 1000),
      forImport_(forImport) {
  filters_ = BuildFilterList(this);
  listed_ = FiltersFor(filters_, forImport);
  if (!sysObj) return;
  new zolPlainControl(this, kTypeText, kListLabelId,
                   CreateStaticWindow(sysObj, kListLabelId, DialogRect(10, 12, 150, 28), 0, TextOr(kFileTypeText, "File type:").c_str()));
  auto* list = new zolDropDownControl(this, kListId, 0, DialogRect(10, 30, 150, 52));
  for (zolFileFilterC* filter : listed_) list->AddItem(filter->GetDescription(forImport));
  new zolPlainControl(this, kTypeText, kNoOptionsId,
                   CreateStaticWindow(sysObj, kNoOptionsId, DialogRect(160, 30, 290, 46), 0, TextOr(kNoOptionsText, "").c_str()));
  new zolPushBtnControl(this, kOkId, 0, TextOr(kOkText, "OK").c_str(), DialogRect(130, 250, 205, 275));
  new zolPushBtnControl(this, kCancelId, 0, TextOr(kCancelText, "Cancel").c_str(), DialogRect(215, 250, 290, 275));
  if (!listed_.empty()) {
    list->SetSelection(0);
    Choose(0);
  }
}

zolFilterDlgC::~zolFilterDlgC() {
  if (current_) current_->HideOptionsPage();
}

void zolFilterDlgC::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(listed_.size())) return;
  if (current_) current_->HideOptionsPage();
  current_ = listed_[static_cast<std::size_t>(index)];
  SetPageFilter(current_);
  const bool options = current_->CreateOptionsPage(forImport_) != 0;
  FitPage();
  if (zolControl* note = FindControlById(kNoOptionsId)) note->SetShown(options ? 0 : 1);
}

void zolFilterDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kListId && event->reason == LIST_SELCHANGE) {
    auto* list = static_cast<zolDropDownControl*>(FindControlById(kListId));
    std::int32_t index = -1;
    char text[64] = {};
    if (list && list->GetSelection(&index, text, sizeof text)) Choose(index);
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kOkId || controlId == kCancelId)) {
    accepted_ = controlId == kOkId && current_;
    if (accepted_) {
      current_->HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
      current_->SaveOptions();
    }
    EndDialog(accepted_ ? 1 : 0);
    return;
  }
  if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
    return;
  }
  PassEvent(current_, controlId, event->reason);
}

// The dialog grows to hold the page.
void zolFilterDlgC::FitPage() {
  constexpr int kFrameMargin = 6;
  const int pageRight = DialogFilterPage::FitPage();
  plat::Rect client;
  zolRect outer;
  if (!sysObj || !plat::GetClientRect(sysObj, &client) || !WindowGetRect(sysObj, &outer, false)) return;
  const int missing = pageRight + kFrameMargin - client.Width();
  if (missing <= 0) return;
  outer.right = static_cast<std::int16_t>(outer.right + missing);
  WindowSetRect(sysObj, outer, false);
}

void SetFilterDlgAnswerer(FilterDlgAnswerer answerer) { Answerer() = std::move(answerer); }

namespace {

bool RunFilterDlg(bool forImport) {
  if (Answerer()) {
    const FilterList filters = BuildFilterList(nullptr);
    const std::vector<zolFileFilterC*> listed = FiltersFor(filters, forImport);
    std::vector<std::string> descriptions;
    for (zolFileFilterC* f : listed) descriptions.emplace_back(f->GetDescription(forImport));
    const int chosen = Answerer()(forImport, descriptions);
    if (chosen < 0 || chosen >= static_cast<int>(listed.size())) return false;
    zolFileFilterC& filter = *listed[static_cast<std::size_t>(chosen)];
    return (forImport ? RunImportFilter(filter, true) : RunExportFilter(filter, false)) != 0;
  }
  zolFilterDlgC dialog(forImport);
  if (!dialog.GetSysObj()) {
    Log::Warning("The filter dialog cannot be shown.");
    return false;
  }
  dialog.RunLoop();
  zolFileFilterC* filter = dialog.Chosen();
  if (!filter) return false;
  // An import goes into the current document, an export writes the model.
  return (forImport ? RunImportFilter(*filter, true) : RunExportFilter(*filter, false)) != 0;
}

}  // namespace

bool RunImportFilterDlg() { return RunFilterDlg(true); }
bool RunExportFilterDlg() { return RunFilterDlg(false); }
