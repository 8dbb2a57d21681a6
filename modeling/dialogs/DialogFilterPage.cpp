#include "dialogs/DialogFilterPage.h"

#include <algorithm>
#include <vector>

#include "files/filters/zolFileFilterC.h"
#include "plat/control.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr int kFrameMargin = 6;

}  // namespace

DialogFilterPage::DialogFilterPage(zolDialog* dialog, std::int32_t firstId, int dx, int dy)
    : dialog_(dialog), nextId_(firstId), dx_(dx), dy_(dy) {}

bool DialogFilterPage::PassEvent(zolFileFilterC* filter, std::int32_t id, int code) const {
  const auto at = keyOfId_.find(id);
  if (!filter || at == keyOfId_.end() || at->second.first != filter) return false;
  filter->HandleOptionsEvent(at->second.second, code);
  return true;
}

std::string DialogFilterPage::SettingsFilePath() const { return DialogSettingsFilePath(); }

void DialogFilterPage::AddControl(const FilterControlSpec& spec) {
  const plat::Wnd sysObj = dialog_ ? dialog_->GetSysObj() : 0;
  if (!sysObj || byKey_.count({filter_, spec.key})) return;
  const std::int32_t id = nextId_++;
  const zolRect r = DialogRect(spec.left + dx_, spec.top + dy_, spec.right + dx_, spec.bottom + dy_);
  zolControl* control = nullptr;
  switch (spec.kind) {
    case FilterControlKind::GroupBox:
      control = new zolPlainControl(dialog_, kTypeGroupBox, id, CreateGroupBoxWindow(sysObj, id, r, 0, spec.text.c_str()));
      break;
    case FilterControlKind::StaticText:
      control = new zolPlainControl(dialog_, kTypeText, id, CreateStaticWindow(sysObj, id, r, 0, spec.text.c_str()));
      break;
    case FilterControlKind::CheckBox:
      control = new zolCheckBtnControl(dialog_, id, 0, spec.text.c_str(), r, nullptr);
      break;
    case FilterControlKind::RadioButton: control = new zolRadioBtnControl(dialog_, id, 0, spec.text.c_str(), r); break;
    case FilterControlKind::PushButton: control = new zolPushBtnControl(dialog_, id, 0, spec.text.c_str(), r); break;
    case FilterControlKind::DropDownList: {
      // The rectangles of lists give the height of the open list; the
      // closed list is one line high.
      auto* list = new zolDropDownControl(dialog_, id, 0, DialogRect(r.left, r.top, r.right, r.top + 22));
      for (const std::string& item : spec.items) list->AddItem(item.c_str());
      control = list;
      break;
    }
    case FilterControlKind::Slider: {
      auto* slider = new zolSliderControl(dialog_, id, 0, r);
      slider->SetRange(spec.minimum, spec.maximum, static_cast<std::uint16_t>(spec.steps));
      slider->SetLineValue(spec.lineValue);
      slider->SetPageValue(spec.pageValue);
      slider->SetValue(spec.value, nullptr);
      control = slider;
      break;
    }
  }
  byKey_[{filter_, spec.key}] = PageControl{control, spec.kind, r};
  keyOfId_[id] = {filter_, spec.key};
}

zolControl* DialogFilterPage::Find(int key) const {
  const auto at = byKey_.find({filter_, key});
  return at == byKey_.end() ? nullptr : at->second.control;
}

// The page's rectangles assume narrower letters than the screen's font may
// have: a text, check box or radio button is widened to show its text whole,
// a frame to hold what was widened inside it.
int DialogFilterPage::FitPage() {
  if (!dialog_ || !dialog_->GetSysObj() || !filter_) return 0;
  std::vector<PageControl*> page;
  for (auto& [key, placed] : byKey_)
    if (key.first == filter_ && placed.control) page.push_back(&placed);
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
  return pageRight;
}

bool DialogFilterPage::HasControl(int key) const { return Find(key) != nullptr; }

double DialogFilterPage::SliderValue(int key) const {
  double value = 0;
  if (const auto* slider = dynamic_cast<const zolSliderControl*>(Find(key))) slider->GetValue(&value);
  return value;
}

void DialogFilterPage::ShowControl(int key, bool show) {
  if (zolControl* c = Find(key)) c->SetShown(show ? 1 : 0);
}

void DialogFilterPage::EnableControl(int key, bool enable) {
  if (zolControl* c = Find(key)) c->SetEnabled(enable ? 1 : 0);
}

void DialogFilterPage::SetControlText(int key, const std::string& text) {
  if (zolControl* c = Find(key)) c->SetText(text.c_str());
}

void DialogFilterPage::SetChecked(int key, bool checked) {
  zolControl* c = Find(key);
  if (!c) return;
  if (c->GetType() == kTypeCheckBtn) {
    static_cast<zolCheckBtnControl*>(c)->SetChecked(checked ? 1 : 0);
  } else if (c->GetType() == kTypeRadioBtn) {
    c->SetRadioCheck(checked ? 1 : 0);
  }
}

bool DialogFilterPage::IsChecked(int key) const {
  zolControl* c = Find(key);
  if (!c) return false;
  if (c->GetType() == kTypeCheckBtn) return static_cast<zolCheckBtnControl*>(c)->IsChecked() != 0;
  if (c->GetType() == kTypeRadioBtn) return c->GetRadioCheck() != 0;
  return false;
}

void DialogFilterPage::SelectItem(int key, int index) {
  zolControl* c = Find(key);
  if (c && c->GetType() == kTypeDropList) static_cast<zolDropDownControl*>(c)->SetSelection(index);
}

int DialogFilterPage::SelectedItem(int key) const {
  zolControl* c = Find(key);
  if (!c || c->GetType() != kTypeDropList) return -1;
  std::int32_t index = -1;
  char text[256] = {};
  return static_cast<zolDropDownControl*>(c)->GetSelection(&index, text, sizeof text) ? index : -1;
}

std::string DialogFilterPage::SelectedText(int key) const {
  zolControl* c = Find(key);
  if (!c || c->GetType() != kTypeDropList) return {};
  char text[256] = {};
  return static_cast<zolDropDownControl*>(c)->GetSelectedText(text, sizeof text) ? text : "";
}

