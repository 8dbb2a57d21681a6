#include "dialogs/zolConvertFilesDlgC.h"

#include <algorithm>
#include <utility>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/ConversionRun.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr const char* kSection = "Convert";
constexpr const char* kInputKey = "FilterInput";
constexpr const char* kOutputKey = "FilterOutput";
constexpr std::size_t kKeptText = 32;

constexpr std::uint32_t kTitleText = 5343, kInputTypesText = 5344, kInputOptionsText = 5345,
                        kOutputTypesText = 5346, kOutputOptionsText = 5347, kLineEndsText = 2698,
                        kNoOptionsText = 2699, kFirstLineEndText = 2702, kFolderText = 5579, kOkText = 128,
                        kCancelText = 129;
constexpr const char* kLineEnds[] = {"\r", "\r\n", "\n"};
constexpr int kCrLfItem = 1;

// Each side's options stand where its tab page would put them: the output
// side 250 pixels below the input side.
constexpr int kPageLeft = 3, kInputPageTop = 20, kOutputPageTop = 270;
// The options frames end here unless a page needs more; the controls on
// their right move with them.
constexpr int kOptionsRight = kPageLeft + 287, kFrameMargin = 6;
struct Placed {
  std::int32_t id;
  int left, top, right, bottom;
};
constexpr Placed kRightColumn[] = {{14, 314, 370, 406, 412}, {17, 318, 385, 403, 470}, {98, 324, 11, 399, 34},
                                   {99, 324, 41, 399, 64},   {25, 323, 79, 410, 95}};

ConvertFilesDlgAnswerer& Answerer() {
  static ConvertFilesDlgAnswerer answerer;
  return answerer;
}

zolRect OnPage(int top, int left, int y0, int right, int y1) {
  return DialogRect(kPageLeft + left, top + y0, kPageLeft + right, top + y1);
}

zolListControl* ListOf(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolListControl*>(dialog.FindControlById(id));
}

std::string SelectedText(const zolDialog& dialog, std::int32_t id) {
  zolListControl* list = ListOf(dialog, id);
  char text[kKeptText + 1] = {};
  std::int32_t index = -1;
  return list && list->GetSelection(&index, text, sizeof text) && index >= 0 ? text : "";
}

}  // namespace

// A side's options page: the output side's text-output changes reach the
// line-end choice.
class zolConvertFilesDlgC::SidePage : public DialogFilterPage {
 public:
  SidePage(zolConvertFilesDlgC* dialog, std::int32_t firstId, int top)
      : DialogFilterPage(dialog, firstId, kPageLeft, top), owner_(dialog) {}
  void TextOutputChanged() override { owner_->RefreshLineEndControls(1); }

 private:
  zolConvertFilesDlgC* owner_;
};

zolConvertFilesDlgC::zolConvertFilesDlgC(std::uint32_t flags)
    : zolDialog(kDialogId, LanguageText(kTitleText).c_str(), DialogRect(151, 115, 570, 620),
                flags | DialogOwnerFlag(), nullptr, kSection),
      inputPage_(std::make_unique<SidePage>(this, 1000, kInputPageTop)),
      outputPage_(std::make_unique<SidePage>(this, 3000, kOutputPageTop)) {
  inputFilters_ = BuildFilterList(inputPage_.get());
  outputFilters_ = BuildFilterList(outputPage_.get());
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  for (const auto& [top, typesText, optionsText, listBox, optionsBox, list, noOptions] :
       {std::tuple{kInputPageTop, kInputTypesText, kInputOptionsText, kInputListBox, kInputOptionsBox, kInputList,
                   kInputNoOptions},
        std::tuple{kOutputPageTop, kOutputTypesText, kOutputOptionsText, kOutputListBox, kOutputOptionsBox,
                   kOutputList, kOutputNoOptions}}) {
    AddGroupBox(this, listBox, OnPage(top, 4, 3, 145, 214), LanguageText(typesText).c_str());
    AddGroupBox(this, optionsBox, OnPage(top, 150, 3, 287, 214), LanguageText(optionsText).c_str());
    new zolListControl(this, list, kCtlTabStop, OnPage(top, 10, 17, 139, 207));
    AddStaticText(this, noOptions, OnPage(top, 175, 38, 274, 55), LanguageText(kNoOptionsText).c_str());
  }
  auto at = [](std::int32_t id) {
    for (const Placed& p : kRightColumn)
      if (p.id == id) return DialogRect(p.left, p.top, p.right, p.bottom);
    return DialogRect(0, 0, 0, 0);
  };
  AddGroupBox(this, kLineEndBox, at(kLineEndBox), LanguageText(kLineEndsText).c_str());
  auto* lineEnds = new zolDropDownControl(this, kLineEndList, kCtlTabStop, at(kLineEndList));
  for (std::uint32_t i = 0; i < 3; ++i) lineEnds->AddItem(LanguageText(kFirstLineEndText + i).c_str());
  new zolPushBtnControl(this, kOk, 1, LanguageText(kOkText).c_str(), at(kOk));
  new zolPushBtnControl(this, kCancel, 0, LanguageText(kCancelText).c_str(), at(kCancel));
  new zolCheckBtnControl(this, kFolderCheck, kCtlTabStop | kCtlGroup, LanguageText(kFolderText).c_str(),
                         at(kFolderCheck), nullptr);
}

// The options frames take the width of the wider page shown; the right
// column and the dialog's edge move by what they grew.
void zolConvertFilesDlgC::FitOptions(int pageRight) {
  if (!sysObj) return;
  const int shift = std::max(0, pageRight + kFrameMargin - kOptionsRight);
  if (shift == shift_) return;
  for (const auto& [id, top] : {std::pair{kInputOptionsBox, kInputPageTop}, std::pair{kOutputOptionsBox, kOutputPageTop}})
    SetControlRect(id, OnPage(top, 150, 3, 287 + shift, 214));
  for (const Placed& p : kRightColumn) SetControlRect(p.id, DialogRect(p.left + shift, p.top, p.right + shift, p.bottom));
  zolRect outer;
  if (WindowGetRect(sysObj, &outer, false)) {
    outer.right = static_cast<std::int16_t>(outer.right + shift - shift_);
    WindowSetRect(sysObj, outer, false);
  }
  shift_ = shift;
}

zolConvertFilesDlgC::~zolConvertFilesDlgC() {
  if (input_) input_->HideOptionsPage();
  if (output_) output_->HideOptionsPage();
  if (sysObj) SaveLayout();
}

const char* zolConvertFilesDlgC::GetLineEnd() const {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kLineEndList));
  std::int32_t index = -1;
  char text[64] = {};
  if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0 || index > 2) return kLineEnds[kCrLfItem];
  return kLineEnds[index];
}

void zolConvertFilesDlgC::RefreshLineEndControls(std::int16_t reason) {
  if (reason != 1) return;
  const std::int16_t shown = output_ && output_->GetFlag() ? 1 : 0;
  ShowControl(kLineEndBox, shown);
  ShowControl(kLineEndList, shown);
}

zolFileFilterC* zolConvertFilesDlgC::FindFilter(const char* text, std::int32_t listId) const {
  if (!text || (listId != kInputList && listId != kOutputList)) return nullptr;
  const bool forImport = listId == kInputList;
  for (const auto& filter : forImport ? inputFilters_ : outputFilters_) {
    const char* description = filter->GetDescription(forImport);
    if (description && std::string(description) == text) return filter.get();
  }
  return nullptr;
}

// The list's chosen filter shows its options; the side's previous one hides
// its own. Without a choice the side keeps its filter, its options hidden.
void zolConvertFilesDlgC::Activate(std::int32_t listId) {
  const bool forImport = listId == kInputList;
  zolFileFilterC*& current = forImport ? input_ : output_;
  SidePage& page = forImport ? *inputPage_ : *outputPage_;
  if (current) current->HideOptionsPage();
  const std::string text = SelectedText(*this, listId);
  bool options = false;
  if (!text.empty()) {
    current = FindFilter(text.c_str(), listId);
    page.SetPageFilter(current);
    if (current) options = current->CreateOptionsPage(forImport) != 0;
    (forImport ? inputRight_ : outputRight_) = page.FitPage();
  }
  FitOptions(std::max(inputRight_, outputRight_));
  ShowControl(forImport ? kInputNoOptions : kOutputNoOptions, options ? 0 : 1);
  if (!forImport) RefreshLineEndControls(1);
}

void zolConvertFilesDlgC::Open() {
  if (auto* lineEnds = dynamic_cast<zolDropDownControl*>(FindControlById(kLineEndList)))
    lineEnds->SetSelection(kCrLfItem);
  if (auto* folder = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFolderCheck))) folder->SetChecked(0);
  IniFile settings(DialogSettingsFilePath());
  for (const auto& [listId, key] : {std::pair{kInputList, kInputKey}, std::pair{kOutputList, kOutputKey}}) {
    zolListControl* list = ListOf(*this, listId);
    if (!list) continue;
    const bool forImport = listId == kInputList;
    for (const auto& filter : forImport ? inputFilters_ : outputFilters_)
      if (const char* description = filter->GetDescription(forImport)) list->AddItem(description);
    // A remembered text longer than a list text can be matches nothing.
    std::string kept = settings.GetString(kSection, key);
    if (kept.size() > kKeptText) kept.resize(kKeptText);
    if (kept.empty())
      list->SetSelection(0);
    else
      list->SelectText(kept.c_str());
    Activate(listId);
  }
}

void zolConvertFilesDlgC::SaveSettings() {
  IniFile settings(DialogSettingsFilePath());
  for (const auto& [listId, key] : {std::pair{kInputList, kInputKey}, std::pair{kOutputList, kOutputKey}}) {
    const std::string text = SelectedText(*this, listId);
    if (!text.empty()) settings.SetString(kSection, key, text.c_str());
  }
  if (input_) input_->SaveOptions();
  if (output_) output_->SaveOptions();
}

void zolConvertFilesDlgC::Accept() {
  if (!input_ || !output_) return;
  input_->modeFlag = 0;
  output_->modeFlag = 0;
  input_->HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  output_->HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  SaveSettings();
  SetShown(0);
  ConversionOrder order;
  order.input = input_;
  order.output = output_;
  auto* folder = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFolderCheck));
  order.folderMode = folder && folder->IsChecked() == 1;
  order.lineEnd = GetLineEnd();
  order.owner = sysObj;
  converted_ = RunConversion(order);
  EndDialog(1);
}

void zolConvertFilesDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kDialogId && event->reason == DLG_OPENED) {
    Open();
    return;
  }
  if ((controlId == kInputList || controlId == kOutputList) && event->reason == LIST_SELCHANGE) {
    Activate(controlId);
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kOk || controlId == kCancel)) {
    event->handled = 1;
    if (controlId == kCancel)
      EndDialog(0);
    else
      Accept();
    return;
  }
  if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
    return;
  }
  // The filters' own controls.
  if (!inputPage_->PassEvent(input_, controlId, event->reason)) outputPage_->PassEvent(output_, controlId, event->reason);
}

void SetConvertFilesDlgAnswerer(ConvertFilesDlgAnswerer answerer) { Answerer() = std::move(answerer); }

bool RunConvertFilesDlg() {
  zolConvertFilesDlgC dialog(Answerer() ? 0 : kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The Convert Files dialog cannot be shown.");
    return false;
  }
  if (Answerer()) {
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(zolConvertFilesDlgC::kDialogId, &opened);
    if (Answerer()(dialog) != 1) return false;
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    dialog.DispatchEvent(zolConvertFilesDlgC::kOk, &press);
  } else {
    dialog.RunLoop();
  }
  return dialog.Converted() == 1;
}
