#include "dialogs/zolLinePatternDlgC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "drafting/LinePattern.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kLinePatternDlgCaptionText = 2727, kListGroupText = 2234, kLinePatternDlgScaleGroupText = 873,
                        kLinePatternDlgOkText = 128;
constexpr const char* kLinePatternDlgSettingsName = "Line Pattern";
constexpr double kLeastScale = 0.1, kSliderMost = 10.0;

LinePatternAnswerer gLinePatternDlgAnswerer;

std::string ScaleText(double scale) {
  char text[64] = {};
  const auto written = std::to_chars(text, text + sizeof text - 1, scale, std::chars_format::general, 6);
  return std::string(text, written.ec == std::errc() ? written.ptr : text);
}

}  // namespace

std::vector<std::string> LinePatternListLines() {
  struct Entry {
    std::string name, picture;
  };
  std::vector<Entry> entries;
  std::size_t longest = 0;
  for (int i = 0;; ++i) {
    char name[32] = {}, picture[32] = {};
    if (!LinePattern::GetName(i, name, picture)) break;
    entries.push_back({name, picture});
    longest = std::max(longest, std::strlen(name));
  }
  std::vector<std::string> lines;
  for (const Entry& e : entries) lines.push_back(e.name + std::string(longest - e.name.size(), ' ') + " " + e.picture);
  return lines;
}

double LinePatternScaleFromText(const char* text, double current) {
  double value = 0;
  if (!text || !ReadInputValue(text, &value) || !std::isfinite(value)) return current;
  return std::max(value, kLeastScale);
}

zolLinePatternDlgC::zolLinePatternDlgC(std::int16_t pattern, double scale, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kLinePatternDlgCaptionText).c_str(), DialogRect(0, 0, 278, 239),
                style | DialogOwnerFlag(), nullptr, kLinePatternDlgSettingsName),
      pattern_(pattern),
      scale_(std::isfinite(scale) ? scale : 1.0) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kListGroup, DialogRect(4, 2, 196, 168), LanguageText(kListGroupText).c_str());
  auto* list = new zolListControl(this, kList, kCtlFixedFont, DialogRect(10, 18, 190, 162));
  AddGroupBox(this, kScaleGroup, DialogRect(4, 172, 196, 234), LanguageText(kLinePatternDlgScaleGroupText).c_str());
  new zolFloatControl(this, kScale, 0, scale_, DialogRect(10, 192, 70, 214));
  auto* slider = new zolSliderControl(this, kSlider, 0, DialogRect(76, 190, 190, 218));
  slider->SetRange(kLeastScale, kSliderMost, 99);
  slider->SetLineValue(0.1);
  slider->SetPageValue(0.5);
  std::int16_t adjusted = 0;
  slider->SetValue(std::clamp(scale_, kLeastScale, kSliderMost), &adjusted);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kLinePatternDlgOkText).c_str(), DialogRect(204, 8, 272, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(204, 38, 272, 60));
  // A pen may carry an index the table no longer has; OK must not hand it
  // back, so such a pen becomes solid.
  if (pattern_ < 0 || pattern_ >= LinePattern::Count()) pattern_ = 0;
  (void)list;
}

// The list is filled when the dialog opens, so that it shows the table as
// it is then.
void zolLinePatternDlgC::Fill() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (!list) return;
  list->Clear();
  for (const std::string& line : LinePatternListLines()) list->AddItem(line.c_str());
  list->SetTopIndex(pattern_);
  list->SetSelection(pattern_);
  if (zolControl* field = FindControlById(kScale)) field->SetText(ScaleText(scale_).c_str());
}

zolLinePatternDlgC::~zolLinePatternDlgC() { SaveLayout(); }

void zolLinePatternDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    Fill();
    event->handled = 1;
  } else if (event->reason == LIST_SELCHANGE && controlId == kList) {
    std::int32_t index = -1;
    if (auto* list = dynamic_cast<zolListControl*>(FindControlById(kList))) list->GetSelection(&index, nullptr, 0);
    if (index >= 0) pattern_ = static_cast<std::int16_t>(index);
  } else if (event->reason == EDIT_TEXTCHANGE && controlId == kScale) {
    if (sliderChange_) {
      sliderChange_ = false;
      return;
    }
    if (zolControl* c = FindControlById(kScale); c && c->IsSettingText()) return;
    char text[128] = {};
    GetControlText(kScale, text, sizeof text);
    scale_ = LinePatternScaleFromText(text, scale_);
    std::int16_t adjusted = 0;
    if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kSlider)))
      slider->SetValue(std::clamp(scale_, kLeastScale, kSliderMost), &adjusted);
  } else if (event->reason >= SLIDER_VALCHANGE && event->reason <= SLIDER_PAGE_RIGHTDN && controlId == kSlider) {
    double value = scale_;
    if (auto* moved = dynamic_cast<zolEventSlider*>(event))
      value = moved->value;
    else if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kSlider)))
      slider->GetValue(&value);
    sliderChange_ = true;
    scale_ = value;
    SetControlText(kScale, ScaleText(scale_).c_str());
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    EndDialog(1);
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetLinePatternAnswerer(LinePatternAnswerer answerer) { gLinePatternDlgAnswerer = std::move(answerer); }

bool RunLinePatternDlg(std::int16_t* pattern, double* scale, const char* caption) {
  std::int16_t chosenPattern = pattern ? *pattern : 0;
  double chosenScale = scale ? *scale : 1.0;
  if (gLinePatternDlgAnswerer) {
    if (!gLinePatternDlgAnswerer(chosenPattern, chosenScale)) return false;
  } else {
    zolLinePatternDlgC dialog(chosenPattern, chosenScale, 0, 1);
    if (!dialog.GetSysObj()) {
      Log::Warning("The line pattern dialog is not available.");
      return false;
    }
    if (caption && *caption) dialog.SetTitle(caption);
    if (dialog.RunLoop() == 0) return false;
    chosenPattern = dialog.Pattern();
    chosenScale = dialog.Scale();
  }
  if (pattern) *pattern = chosenPattern;
  if (scale) *scale = chosenScale;
  return true;
}
