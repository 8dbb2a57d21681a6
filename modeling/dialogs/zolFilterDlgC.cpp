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
  const auto key = keyOfId_.find(controlId);
  if (key != keyOfId_.end() && current_) current_->HandleOptionsEvent(key->second, event->reason);
}

std::string zolFilterDlgC::SettingsFilePath() const { return DialogSettingsFilePath(); }

void zolFilterDlgC::AddControl(const FilterControlSpec& spec) {
  if (!sysObj || byKey_.count({current_, spec.key})) return;
  const std::int32_t id = nextId_++;
  const zolRect r = DialogRect(spec.left, spec.top, spec.right, spec.bottom);
  zolControl* control = nullptr;
  switch (spec.kind) {
    case FilterControlKind::GroupBox:
      control = new zolPlainControl(this, kTypeGroupBox, id, CreateGroupBoxWindow(sysObj, id, r, 0, spec.text.c_str()));
      break;
    case FilterControlKind::StaticText:
      control = new zolPlainControl(this, kTypeText, id, CreateStaticWindow(sysObj, id, r, 0, spec.text.c_str()));
      break;
    case FilterControlKind::CheckBox:
      control = new zolCheckBtnControl(this, id, 0, spec.text.c_str(), r, nullptr);
      break;
    case FilterControlKind::RadioButton: control = new zolRadioBtnControl(this, id, 0, spec.text.c_str(), r); break;
    case FilterControlKind::PushButton: control = new zolPushBtnControl(this, id, 0, spec.text.c_str(), r); break;
    case FilterControlKind::DropDownList: {
      // The rectangles of lists give the height of the open list; the
      // closed list is one line high.
      auto* list = new zolDropDownControl(this, id, 0, DialogRect(spec.left, spec.top, spec.right, spec.top + 22));
      for (const std::string& item : spec.items) list->AddItem(item.c_str());
      control = list;
      break;
    }
    case FilterControlKind::Slider: {
      auto* slider = new zolSliderControl(this, id, 0, r);
      slider->SetRange(spec.minimum, spec.maximum, static_cast<std::uint16_t>(spec.steps));
      slider->SetLineValue(spec.lineValue);
      slider->SetPageValue(spec.pageValue);
      slider->SetValue(spec.value, nullptr);
      control = slider;
      break;
    }
  }
  byKey_[{current_, spec.key}] = PageControl{control, spec.kind, r};
  keyOfId_[id] = spec.key;
}

zolControl* zolFilterDlgC::Find(int key) const {
  const auto at = byKey_.find({current_, key});
  return at == byKey_.end() ? nullptr : at->second.control;
}

// The page's rectangles assume narrower letters than the screen's font may
// have: a text, check box or radio button is widened to show its text whole,
// a frame to hold what was widened inside it, and the dialog to hold the page.
void zolFilterDlgC::FitPage() {
  if (!sysObj || !current_) return;
  std::vector<PageControl*> page;
  for (auto& [key, placed] : byKey_)
    if (key.first == current_ && placed.control) page.push_back(&placed);
  auto setRight = [](PageControl& placed, int right) {
    if (right <= placed.rect.right) return;
    placed.rect.right = static_cast<std::int16_t>(right);
    WindowSetRect(placed.control->GetSysObj(), placed.rect, false);
  };
  for (PageControl* placed : page) {
    const FilterControlKind kind = placed->kind;
    if (kind != FilterControlKind::StaticText && kind != FilterControlKind::CheckBox &&
        kind != FilterControlKind::RadioButton)
      continue;
    setRight(*placed, placed->rect.left + plat::GetControlFitSize(placed->control->GetSysObj()).x);
  }
  constexpr int kFrameMargin = 6;
  int pageRight = 0;
  for (PageControl* frame : page) {
    if (frame->kind != FilterControlKind::GroupBox) continue;
    const zolRect f = frame->rect;
    int right = f.right;
    for (const PageControl* inside : page) {
      const zolRect c = inside->rect;
      if (inside != frame && c.left > f.left && c.left < f.right && c.top >= f.top && c.bottom <= f.bottom)
        right = std::max(right, c.right + kFrameMargin);
    }
    setRight(*frame, right);
  }
  for (const PageControl* placed : page) pageRight = std::max<int>(pageRight, placed->rect.right);
  plat::Rect client;
  zolRect outer;
  if (!plat::GetClientRect(sysObj, &client) || !WindowGetRect(sysObj, &outer, false)) return;
  const int missing = pageRight + kFrameMargin - client.Width();
  if (missing <= 0) return;
  outer.right = static_cast<std::int16_t>(outer.right + missing);
  WindowSetRect(sysObj, outer, false);
}

bool zolFilterDlgC::HasControl(int key) const { return Find(key) != nullptr; }

double zolFilterDlgC::SliderValue(int key) const {
  double value = 0;
  if (const auto* slider = dynamic_cast<const zolSliderControl*>(Find(key))) slider->GetValue(&value);
  return value;
}

void zolFilterDlgC::ShowControl(int key, bool show) {
  if (zolControl* c = Find(key)) c->SetShown(show ? 1 : 0);
}

void zolFilterDlgC::EnableControl(int key, bool enable) {
  if (zolControl* c = Find(key)) c->SetEnabled(enable ? 1 : 0);
}

void zolFilterDlgC::SetControlText(int key, const std::string& text) {
  if (zolControl* c = Find(key)) c->SetText(text.c_str());
}

void zolFilterDlgC::SetChecked(int key, bool checked) {
  zolControl* c = Find(key);
  if (!c) return;
  if (c->GetType() == kTypeCheckBtn) {
    static_cast<zolCheckBtnControl*>(c)->SetChecked(checked ? 1 : 0);
  } else if (c->GetType() == kTypeRadioBtn) {
    c->SetRadioCheck(checked ? 1 : 0);
  }
}

bool zolFilterDlgC::IsChecked(int key) const {
  zolControl* c = Find(key);
  if (!c) return false;
  if (c->GetType() == kTypeCheckBtn) return static_cast<zolCheckBtnControl*>(c)->IsChecked() != 0;
  if (c->GetType() == kTypeRadioBtn) return c->GetRadioCheck() != 0;
  return false;
}

void zolFilterDlgC::SelectItem(int key, int index) {
  zolControl* c = Find(key);
  if (c && c->GetType() == kTypeDropList) static_cast<zolDropDownControl*>(c)->SetSelection(index);
}

int zolFilterDlgC::SelectedItem(int key) const {
  zolControl* c = Find(key);
  if (!c || c->GetType() != kTypeDropList) return -1;
  std::int32_t index = -1;
  char text[256] = {};
  return static_cast<zolDropDownControl*>(c)->GetSelection(&index, text, sizeof text) ? index : -1;
}

std::string zolFilterDlgC::SelectedText(int key) const {
  zolControl* c = Find(key);
  if (!c || c->GetType() != kTypeDropList) return {};
  char text[256] = {};
  return static_cast<zolDropDownControl*>(c)->GetSelectedText(text, sizeof text) ? text : "";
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
