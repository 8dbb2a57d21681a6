#include "dialogs/zolLightSourcePropsDlgC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/RenderDlgRun.h"
#include "display/view/ColorPalette.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kLightSourcePropsDlgTitleText = 2752, kLightSourcePropsDlgGroupText = 2336,
                        kIntensityText = 2418, kLightSourcePropsDlgOkText = 128;
constexpr std::uint32_t kComponentTexts[3] = {548, 549, 550};
constexpr std::int32_t kLightSourcePropsDlgFields[3] = {zolLightSourcePropsDlgC::kRed, zolLightSourcePropsDlgC::kGreen,
                                                        zolLightSourcePropsDlgC::kBlue};
constexpr const char* kLightSourcePropsDlgSettingsName = "Ambient Light Settings";
constexpr std::uint16_t kIntensitySteps = 100;
constexpr double kIntensityLine = 0.05, kIntensityPage = 0.2;

std::uint8_t& Part(RGBColor& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

std::string EntryName(int index) {
  const ColorPalette::Entry* entry = ColorPalette::Get(index);
  return entry ? entry->name : std::string();
}

bool IsColourSlide(std::int16_t reason) {
  return reason >= SLIDER_VALCHANGE && reason <= SLIDER_VAL_MIN && reason != SLIDER_PAGE_VALDROP;
}

}  // namespace

zolLightSourcePropsDlgC::zolLightSourcePropsDlgC(RGBColor* colour, double* intensity, std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kLightSourcePropsDlgTitleText).c_str(), DialogRect(50, 50, 444, 207), flags,
                nullptr, kLightSourcePropsDlgSettingsName),
      colour_(colour),
      intensity_(intensity),
      swatch_(DialogRect(231, 48, 291, 113)) {
  order_.fill(-1);
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, -1, DialogRect(4, 2, 300, 152), LanguageText(kLightSourcePropsDlgGroupText).c_str());
  names_ = new zolDropDownControl(this, kNames, 0, DialogRect(12, 18, 291, 40));
  for (int k = 0; k < 3; ++k) {
    const int y = 48 + 22 * k;
    AddStaticText(this, kLightSourcePropsDlgFields[k] - 1, DialogRect(12, y + 2, 56, y + 20),
                  LanguageText(kComponentTexts[k]).c_str());
    fields_[k] = new zolEditControl(this, kLightSourcePropsDlgFields[k], 0, "", DialogRect(58, y, 96, y + 20));
    sliders_[k] = new zolSliderControl(this, kLightSourcePropsDlgFields[k] + 1, 0, DialogRect(100, y, 226, y + 20));
    sliders_[k]->SetStepRange(0, 255);
    sliders_[k]->SetLineSize(4);
    sliders_[k]->SetPageSize(32);
  }
  new zolPlainControl(this, kTypeBox, -1, CreateBoxWindow(GetSysObj(), -1, DialogRect(12, 118, 291, 120), 2));
  AddStaticText(this, kIntensityLabel, DialogRect(12, 126, 80, 144), LanguageText(kIntensityText).c_str());
  intensityField_ = new zolFloatControl(this, kIntensity, 0, 0.0, DialogRect(82, 124, 130, 144));
  intensitySlider_ = new zolSliderControl(this, kIntensitySlider, 0, DialogRect(134, 124, 291, 144));
  intensitySlider_->SetRange(0.0, 1.0, kIntensitySteps);
  intensitySlider_->SetLineValue(kIntensityLine);
  intensitySlider_->SetPageValue(kIntensityPage);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kLightSourcePropsDlgOkText).c_str(), DialogRect(310, 8, 386, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(310, 36, 386, 58));
}

zolLightSourcePropsDlgC::~zolLightSourcePropsDlgC() {
  if (GetSysObj()) SaveLayout();
}

void zolLightSourcePropsDlgC::ShowComponent(int k) {
  if (!fields_[k]) return;
  const std::string wanted = std::to_string(Part(working_, k));
  char now[32] = {};
  fields_[k]->GetText(now, sizeof now);
  // The change event of the program's own text is not read back.
  if (wanted == now) return;
  echo_[k] = 1;
  fields_[k]->SetText(wanted.c_str());
}

void zolLightSourcePropsDlgC::Open() {
  if (!colour_ || !intensity_) {
    EndDialog(0);
    return;
  }
  working_ = *colour_;
  if (intensityField_) {
    intensityEcho_ = 1;
    intensityField_->SetInitialValue(*intensity_);
    intensityEcho_ = 0;
  }
  if (intensitySlider_) intensitySlider_->SetValue(std::clamp(*intensity_, 0.0, 1.0), nullptr);
  for (int k = 0; k < 3; ++k) {
    if (sliders_[k]) sliders_[k]->SetPosition(Part(working_, k), nullptr);
    ShowComponent(k);
  }
  for (int i = 0; i < kPaletteNames; ++i) order_[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order_.begin(), order_.end(),
                   [](int a, int b) { return std::strcmp(EntryName(a).c_str(), EntryName(b).c_str()) < 0; });
  if (names_) {
    names_->SetRedraw(0);
    for (const std::int32_t index : order_) names_->AddItem(EntryName(index).c_str());
    names_->SetRedraw(1);
  }
  _SelectColorName();
  if (fields_[0]) {
    fields_[0]->SetFocus(1);
    fields_[0]->SelectAll();
  }
  RepaintSwatch();
}

void zolLightSourcePropsDlgC::_SelectColorName() {
  if (!names_) return;
  const std::string name = ColorPalette::Exists() ? ColorPalette::ColorName(working_, 0) : std::string();
  for (std::size_t i = 0; i < order_.size(); ++i)
    if (!name.empty() && order_[i] >= 0 && EntryName(order_[i]) == name) {
      names_->SetSelection(static_cast<int>(i));
      return;
    }
  names_->SetSelection(-1);
}

void zolLightSourcePropsDlgC::RepaintSwatch() {
  if (!GetSysObj()) return;
  const plat::Rect r{swatch_.left, swatch_.top, swatch_.right + 1, swatch_.bottom + 1};
  plat::InvalidateRectNow(GetSysObj(), &r, false);
}

void zolLightSourcePropsDlgC::PaintSwatch() {
  if (!GetSysObj()) return;
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const zolRect& r = swatch_;
  plat::FillRect(dc, {r.left, r.top, r.right + 1, r.bottom + 1}, {plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0});
  plat::FillRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom},
                 {plat::FillKind::Solid, plat::Rgb(working_.r, working_.g, working_.b), 0});
  plat::ReleaseDC(GetSysObj(), dc);
}

void zolLightSourcePropsDlgC::NameChosen() {
  std::int32_t at = -1;
  if (!names_ || !names_->GetSelection(&at, nullptr, 0) || at < 0 || at >= kPaletteNames) return;
  bool ok = false;
  const RGBColor chosen = ColorPalette::GetColor(order_[static_cast<std::size_t>(at)], &ok);
  if (!ok) return;
  working_ = chosen;
  for (int k = 0; k < 3; ++k) {
    ShowComponent(k);
    if (sliders_[k]) sliders_[k]->SetPosition(Part(working_, k), nullptr);
  }
  RepaintSwatch();
}

void zolLightSourcePropsDlgC::ComponentTyped(int k) {
  if (echo_[k] || (fields_[k] && fields_[k]->IsSettingText())) {
    echo_[k] = 0;
    return;
  }
  // A negative number counts by its magnitude and one past 255 is taken as
  // 255; a text that does not evaluate counts as 0.
  double typed = 0;
  if (!fields_[k] || !fields_[k]->GetExpressionValue(&typed) || !std::isfinite(typed)) typed = 0;
  Part(working_, k) = static_cast<std::uint8_t>(std::min(std::trunc(std::abs(typed)), 255.0));
  if (sliders_[k]) sliders_[k]->SetPosition(Part(working_, k), nullptr);
  RepaintSwatch();
  _SelectColorName();
}

void zolLightSourcePropsDlgC::ComponentSlid(int k, std::int16_t reason, std::int32_t position) {
  Part(working_, k) = static_cast<std::uint8_t>(std::clamp(position, 0, 255));
  ShowComponent(k);
  if (reason == SLIDER_VALCHANGE) _SelectColorName();
  RepaintSwatch();
}

bool zolLightSourcePropsDlgC::IntensityAcceptable() {
  double typed = 0;
  if (!intensityField_ || !intensityField_->GetExpressionValue(&typed)) return true;
  return std::isfinite(typed) && typed >= 0;
}

void zolLightSourcePropsDlgC::IntensityTyped() {
  if (intensityEcho_ || (intensityField_ && intensityField_->IsSettingText())) {
    intensityEcho_ = 0;
    return;
  }
  double typed = 0;
  if (!intensityField_ || !intensityField_->GetExpressionValue(&typed) || !std::isfinite(typed)) typed = 0;
  if (intensitySlider_) intensitySlider_->SetValue(std::clamp(typed, 0.0, 1.0), nullptr);
}

void zolLightSourcePropsDlgC::IntensitySlid(double value) {
  if (!intensityField_) return;
  intensityEcho_ = 1;
  intensityField_->SetDouble(value, 0, 255);
  intensityEcho_ = 0;
}

void zolLightSourcePropsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (event->group == kGroupDialog) {
    if (reason == DLG_OPENED) {
      Open();
    } else if (reason == DLG_PAINT) {
      PaintSwatch();
    } else if (reason == DLG_CLOSEREQ) {
      EndDialog(0);
    } else {
      return;
    }
    event->handled = 1;
    return;
  }
  if (reason == LIST_SELCHANGE && controlId == kNames) {
    NameChosen();
  } else if (reason == EDIT_TEXTCHANGE && controlId == kIntensity) {
    IntensityTyped();
  } else if (controlId == kIntensitySlider && reason >= SLIDER_VALCHANGE && reason <= SLIDER_VAL_MIN) {
    IntensitySlid(static_cast<zolEventSlider*>(event)->value);
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (!colour_ || !intensity_ || !IntensityAcceptable()) return;
    *colour_ = working_;
    double typed = 0;
    if (intensityField_ && intensityField_->GetExpressionValue(&typed) && std::isfinite(typed) && typed >= 0)
      *intensity_ = typed;
    EndDialog(1);
  } else if (reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else {
    bool taken = false;
    for (int k = 0; k < 3 && !taken; ++k) {
      if (reason == EDIT_TEXTCHANGE && controlId == kLightSourcePropsDlgFields[k]) {
        ComponentTyped(k);
        taken = true;
      } else if (controlId == kLightSourcePropsDlgFields[k] + 1 && reason == SLIDER_PAGE_VALDROP) {
        // The end of a scroll: the name follows, and the event goes on.
        _SelectColorName();
        return;
      } else if (controlId == kLightSourcePropsDlgFields[k] + 1 && IsColourSlide(reason)) {
        ComponentSlid(k, reason, static_cast<zolEventSlider*>(event)->position);
        taken = true;
      }
    }
    if (!taken) return;
  }
  event->handled = 1;
  if (GetSysObj()) EnableControl(kIdOk, IntensityAcceptable() ? 1 : 0);
}

std::int16_t RunLightSourcePropsDlg(RGBColor* colour, double* intensity) {
  zolLightSourcePropsDlgC dialog(colour, intensity, kDlgModal | DialogOwnerFlag());
  return RunRenderDlg(dialog) == 1 ? 1 : 0;
}
