#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/AsciiCase.h"
#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/zolShader.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::int32_t kInt32Type = 1, kUInt32Type = 2, kSFloatType = 3, kDFloatType = 4, kInt16Type = 33,
                       kUInt16Type = 34;
constexpr const char* kStrokeStyle = "lines and colour fill";
constexpr const char* kStrokeArgs[] = {"stroke contrast", "stroke threshold",   "stroke curve",
                                       "stroke length variance", "stroke variance", "line erosion scale"};
constexpr double kStrokeMax = 10.0;

bool IsSliderDrag(std::int16_t reason) {
  return reason > SLIDER_VALCHANGE && reason <= SLIDER_VAL_MIN && reason != SLIDER_PAGE_VALDROP;
}

}  // namespace

IntCtlRSPage::IntCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, std::int32_t flags)
    : RenderStyleParamCtlPage(dialog, pageId, "Integer", flags) {
  PlacePage(origin, 141, 23);
  if (!HasWindow()) return;
  edit_ = new zolFloatControl(dialog, ControlId(1), 0, 0.0, Inside(0, 60, 23));
  slider_ = new zolSliderControl(dialog, ControlId(2), 0, Inside(64, 77, 23));
  edit_->SetFormat(0, 255);
  AddControl(edit_, 0);
  AddControl(slider_, 0);
}

void IntCtlRSPage::Activate(std::int16_t show, std::int16_t focus) {
  const std::int32_t type = show ? DefinedArgType() : 0;
  zolShaderInfo* shader = Shader();
  const std::string name = GetArgName();
  const bool isSigned = type == kInt32Type || type == kInt16Type;
  const bool isUnsigned = type == kUInt32Type || type == kUInt16Type;
  if (isSigned || isUnsigned) {
    std::int64_t low = 0, high = 0;
    bool lowOpen = false, highOpen = false;
    if (!shader->GetIntRange(name.c_str(), low, lowOpen, high, highOpen)) {
      low = isSigned ? std::numeric_limits<std::int32_t>::min() : 0;
      high = isSigned ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::uint32_t>::max();
    }
    SetRange(low, high);
    if (isSigned) {
      std::int32_t v = static_cast<std::int32_t>(std::clamp<std::int64_t>(low, INT32_MIN, INT32_MAX));
      shader->GetInt32(name.c_str(), v);
      value_ = v;
    } else {
      std::uint32_t v = static_cast<std::uint32_t>(std::clamp<std::int64_t>(low, 0, UINT32_MAX));
      shader->GetUInt32(name.c_str(), v);
      value_ = v;
    }
    ShowValue();
  }
  zolCtlPage::Activate(show, focus);
}

void IntCtlRSPage::SetRange(std::int64_t minimum, std::int64_t maximum) {
  if (maximum < minimum) std::swap(minimum, maximum);
  minimum_ = minimum, maximum_ = maximum, ranged_ = true;
  if (!slider_) return;
  const std::int64_t width = maximum - minimum;
  const auto steps = static_cast<std::uint16_t>(std::clamp<std::int64_t>(width, 1, kMaxSteps));
  slider_->SetRange(static_cast<double>(minimum), static_cast<double>(maximum), steps);
  slider_->SetLineSize(static_cast<std::uint16_t>(std::max<std::int64_t>(steps / 20, 1)));
  slider_->SetPageSize(static_cast<std::uint16_t>(std::max<std::int64_t>(steps / 5, 2)));
}

std::int64_t IntCtlRSPage::Held(double value) const {
  if (!std::isfinite(value)) return value_;
  const double rounded = std::round(value);
  if (!ranged_) return static_cast<std::int64_t>(std::clamp(rounded, -9.0e18, 9.0e18));
  return static_cast<std::int64_t>(
      std::clamp(rounded, static_cast<double>(minimum_), static_cast<double>(maximum_)));
}

void IntCtlRSPage::ShowValue() {
  if (edit_) {
    echo_ = 1;
    if (value_ < 0)
      edit_->SetLong(static_cast<std::int32_t>(value_));
    else
      edit_->SetUnsigned(static_cast<std::uint32_t>(value_));
  }
  if (slider_) slider_->SetValue(static_cast<double>(value_), nullptr);
}

void IntCtlRSPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == ControlId(1) && event->reason == EDIT_TEXTCHANGE) {
    event->handled = 1;
    if (!edit_ || edit_->IsSettingText()) return;
    double typed = 0;
    const bool read = edit_->GetExpressionValue(&typed) != 0;
    // The change that the page's own writing raised carries the value shown.
    if (echo_) {
      echo_ = 0;
      if (!read || Held(typed) == value_) return;
    }
    if (!read) return;
    value_ = Held(typed);
    if (slider_) slider_->SetValue(static_cast<double>(value_), nullptr);
    Commit();
    return;
  }
  if (controlId == ControlId(2) && event->reason >= SLIDER_VALCHANGE && event->reason <= SLIDER_VAL_MIN) {
    if (event->reason == SLIDER_PAGE_VALDROP) return;
    event->handled = 1;
    double at = 0;
    if (!slider_ || !slider_->GetValue(&at)) return;
    value_ = Held(at);
    ShowValue();
    Commit();
  }
}

void IntCtlRSPage::Commit() {
  if (!Shader()) return;
  RenderDialog()->SetIntArg(*this);
  RenderStyleParamCtlPage::Commit();
}

FloatCtlRSPage::FloatCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin,
                               const char* caption, std::int32_t flags)
    : RenderStyleParamCtlPage(dialog, pageId, "Float", flags), labelText_(caption ? caption : "") {
  PlacePage(origin, 141, 23);
  if (!HasWindow()) return;
  label_ = AddStaticText(dialog, ControlId(1), Inside(0, 118, 23), labelText_.c_str());
  edit_ = new zolFloatControl(dialog, ControlId(2), 0, 0.0, Inside(120, 60, 23));
  slider_ = new zolSliderControl(dialog, ControlId(3), 0, Inside(184, 100, 23));
  if (label_) AddControl(label_, 0);
  AddControl(edit_, 0);
  AddControl(slider_, 0);
}

FloatCtlRSPage::Steps FloatCtlRSPage::StepsOf(double minimum, double maximum) {
  const double width = maximum - minimum;
  const bool whole = std::fabs(width - std::trunc(width)) <= kWholeTolerance;
  const double count = whole ? std::trunc(width) : std::trunc(10.0 * maximum - 10.0 * minimum + kWholeTolerance);
  const double held = std::isfinite(count) ? std::clamp(count, 1.0, static_cast<double>(kMaxSteps)) : kMaxSteps;
  return {static_cast<std::int32_t>(held), whole ? 1.0 : 0.0};
}

void FloatCtlRSPage::SetRange(double minimum, double maximum) {
  minimum_ = minimum, maximum_ = maximum;
  if (!slider_) return;
  const Steps steps = StepsOf(minimum, maximum);
  slider_->SetRange(minimum, maximum, static_cast<std::uint16_t>(steps.count));
  slider_->SetLineValue(steps.line);
  slider_->SetPageValue((maximum - minimum) / 5.0);
}

void FloatCtlRSPage::Activate(std::int16_t show, std::int16_t focus) {
  const std::int32_t type = show ? DefinedArgType() : 0;
  if (type == kSFloatType || type == kDFloatType) {
    zolShaderInfo* shader = Shader();
    const std::string name = GetArgName();
    double low = 0, high = 0;
    bool lowOpen = false, highOpen = false;
    shader->GetArgRange(name.c_str(), low, lowOpen, high, highOpen);
    char prototype[kShaderNameSize] = {};
    shader->GetPrototypeName(prototype, sizeof prototype);
    if ((lowOpen || highOpen) && AsciiEqualNoCase(prototype, kStrokeStyle) &&
        std::any_of(std::begin(kStrokeArgs), std::end(kStrokeArgs), [&](const char* a) { return name == a; }))
      low = 0, high = kStrokeMax;
    const char* suffix = nullptr;
    if (low == 0.0 && high == 1.0) {
      factor_ = 100.0F;
      low *= factor_, high *= factor_;
      suffix = kPercentSuffix;
    } else if (std::fabs(high - 360.0) <= kWholeTolerance) {
      suffix = kDegreeSuffix;
    }
    if (suffix && suffixPending_) {
      if (label_) {
        char text[65] = {};
        RenderDialog()->GetControlText(ControlId(1), text, sizeof text);
        labelText_ = text;
      }
      labelText_ += suffix;
      if (label_) RenderDialog()->SetControlText(ControlId(1), labelText_.c_str());
      suffixPending_ = 0;
    }
    SetRange(low, high);
    double value = low / factor_;
    shader->GetDouble(name.c_str(), value);
    shown_ = value * factor_;
    if (edit_) edit_->SetInitialValue(shown_);
    if (slider_) slider_->SetValue(shown_, nullptr);
  }
  zolCtlPage::Activate(show, focus);
}

void FloatCtlRSPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == ControlId(2) && event->reason == EDIT_TEXTCHANGE) {
    event->handled = 1;
    if (!edit_ || edit_->IsSettingText()) return;
    double typed = 0;
    if (!edit_->GetExpressionValue(&typed) || !std::isfinite(typed)) return;
    shown_ = typed;
    if (slider_) slider_->SetValue(typed, nullptr);
    Commit();
    return;
  }
  if (controlId != ControlId(3) || !slider_) return;
  if (event->reason == SLIDER_PAGE_VALDROP) {
    Commit();
    return;
  }
  if (!IsSliderDrag(event->reason)) return;
  double at = 0;
  if (slider_->GetValue(&at)) {
    shown_ = at;
    if (edit_) edit_->SetDouble(at, 255, 255);
  }
  event->handled = 1;
}

void FloatCtlRSPage::Commit() {
  if (!Shader()) return;
  RenderDialog()->SetFloatArg(*this);
  RenderStyleParamCtlPage::Commit();
}
