// The integer and real argument pages: an edit with a slider beside it, the
// limits on the help line, every change written at once (a real slider's
// drag when it ends).
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/ShArgTexts.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

// Slider ends for an argument with an open limit; they do not restrict what may be typed.
constexpr double kOpenLow = -1000.0, kOpenHigh = 1000.0;
constexpr int kFloatSubTypeNone = 12, kFloatLength = 13, kFloatArea = 14, kFloatVolume = 15;

// Relies on the slider reasons between these two having consecutive codes.
bool IsScroll(std::int16_t reason) { return reason >= SLIDER_VALCHANGE && reason <= SLIDER_VAL_MIN; }

// 64-bit ends hold both the lowest kInt32, -2147483648, and the highest kUInt32, 4294967295.
struct IntBounds {
  std::int64_t low, high;
  bool isSigned;
};
IntBounds BoundsOf(std::int32_t type) {
  switch (type) {
    case ShArgType::kInt32:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), true};
    case ShArgType::kUInt32: return {0, std::numeric_limits<std::uint32_t>::max(), false};
    case ShArgType::kInt16:
      return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), true};
    // Taken for kUInt16; the pages call this only after Handles has accepted the type.
    default: return {0, std::numeric_limits<std::uint16_t>::max(), false};
  }
}

// Reads through a variable of the argument's exact type and widens it, so a kUInt32 above
// 2147483647 stays positive. On failure value is left as it was.
bool ReadInt(const zolShaderInfo& shader, const char* name, std::int32_t type, std::int64_t& value) {
  switch (type) {
    case ShArgType::kInt32: {
      std::int32_t v = 0;
      if (!shader.GetInt32(name, v)) return false;
      value = v;
      return true;
    }
    case ShArgType::kUInt32: {
      std::uint32_t v = 0;
      if (!shader.GetUInt32(name, v)) return false;
      value = v;
      return true;
    }
    case ShArgType::kInt16: {
      std::int16_t v = 0;
      if (!shader.GetInt16(name, v)) return false;
      value = v;
      return true;
    }
    case ShArgType::kUInt16: {
      std::uint16_t v = 0;
      if (!shader.GetUInt16(name, v)) return false;
      value = v;
      return true;
    }
    default: return false;
  }
}

// The cast selects the SetValue overload for the argument's type. The value must already fit, as
// ReadEdit ensures: 70000 cast to 16 unsigned bits would become 4464.
bool WriteInt(zolShaderInfo& shader, const char* name, std::int32_t type, std::int64_t value) {
  switch (type) {
    case ShArgType::kInt32: return shader.SetValue(name, static_cast<std::int32_t>(value)) != 0;
    case ShArgType::kUInt32: return shader.SetValue(name, static_cast<std::uint32_t>(value)) != 0;
    case ShArgType::kInt16: return shader.SetValue(name, static_cast<std::int16_t>(value)) != 0;
    case ShArgType::kUInt16: return shader.SetValue(name, static_cast<std::uint16_t>(value)) != 0;
    default: return false;
  }
}

int Places() { return CurrentUnitPrefs().DisplayDecimalDigits; }

std::string EditControlText(const zolEditControl& edit) {
  char text[128] = {};
  edit.GetText(text, sizeof text);
  return text;
}

}  // namespace

// Only lengths, areas and volumes are converted; other subtypes pass through. With feet as the
// document's unit, an area of 144 square inches is shown as 1, and DisplayUnitsToInches turns that
// 1 back into 144.
double InchesToDisplayUnits(int subType, double value) {
  switch (subType) {
    case kFloatLength: return InchesToUnit(value, kDocumentUnit);
    case kFloatArea: return SquareInchesToUnit(value, kDocumentUnit);
    case kFloatVolume: return CubicInchesToUnit(value, kDocumentUnit);
    default: return value;
  }
}

double DisplayUnitsToInches(int subType, double value) {
  switch (subType) {
    case kFloatLength: return UnitToInches(value, kDocumentUnit);
    case kFloatArea: return SquareUnitToInches(value, kDocumentUnit);
    case kFloatVolume: return CubicUnitToInches(value, kDocumentUnit);
    default: return value;
  }
}

// ---- integers ----------------------------------------------------------------

IntCtlPage::IntCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue) : ShArgCtlPage(host, 1, "Int", userValue) {
  if (!HasWindow()) return;
  edit_ = new zolEditControl(host, kEdit, 0, "", RowRect(0, 22));
  slider_ = new zolSliderControl(host, kSlider, 0, RowRect(28, 24));
  AddControl(edit_, 0);
  AddControl(slider_, 0);
}

bool IntCtlPage::Handles(std::int32_t type) const {
  return type == ShArgType::kInt32 || type == ShArgType::kUInt32 || type == ShArgType::kInt16 ||
         type == ShArgType::kUInt16;
}

void IntCtlPage::Bind(zolShaderInfo& shader) {
  if (!shader.FindArgDefinition(ArgName(), false)) return;
  const IntBounds bounds = BoundsOf(ArgType());
  std::int64_t low = 0, high = 0;
  bool lowOpen = true, highOpen = true;
  // Without a range from the shader, the type's own limits stand in.
  if (!shader.GetIntRange(ArgName(), low, lowOpen, high, highOpen)) low = bounds.low, high = bounds.high;
  // Closed limits are cut to what the type can hold: a kInt16 argument with an upper limit of
  // 100000 gets 32767.
  lower_ = lowOpen ? bounds.low : std::clamp(low, bounds.low, bounds.high);
  upper_ = highOpen ? bounds.high : std::clamp(high, bounds.low, bounds.high);
  // std::clamp in HandleEvent requires the lower end not to exceed the upper one.
  if (upper_ < lower_) upper_ = lower_;
  std::int64_t value = 0;
  if (!ReadInt(shader, ArgName(), ArgType(), value)) value = lower_;
  // The library gives an open end the value 0: a lower one reads "-".
  Host()->SetArgHelp(FormatIntRange(lowOpen ? -1 : low, lowOpen, high, highOpen, true).c_str(), "");
  // An open lower end starts the slider at -1000 for signed types and at 0 for unsigned ones,
  // while the edit still accepts everything from lower_ to upper_.
  SetSliderRange(lowOpen ? std::max<std::int64_t>(bounds.low, static_cast<std::int64_t>(kOpenLow)) : lower_,
                 highOpen ? static_cast<std::int64_t>(kOpenHigh) : upper_);
  Show(value);
  if (slider_) slider_->SetValue(static_cast<double>(value), nullptr);
}

void IntCtlPage::SetSliderRange(std::int64_t lower, std::int64_t upper) {
  // An empty or reversed span leaves the slider's range and step sizes as they were.
  if (!slider_ || upper <= lower) return;
  const std::int64_t span = upper - lower;
  // The step count is 16 bits wide, so it is capped; on a wider span one step covers several
  // integers.
  const auto steps = static_cast<std::uint16_t>(std::min<std::int64_t>(span, 65534));
  if (!slider_->SetRange(static_cast<double>(lower), static_cast<double>(upper), steps)) return;
  // A span of 100 gives a line step of 5 and a page step of 20. A span of 3 gives 0 for both,
  // replaced below by 1 and 2 so the slider can still move.
  const std::int64_t line = span / 20, page = span / 5;
  slider_->SetLineValue(static_cast<double>(line ? line : 1));
  slider_->SetPageValue(static_cast<double>(page ? page : 2));
}

void IntCtlPage::Show(std::int64_t value) {
  if (!edit_) return;
  char now[32] = {};
  edit_->GetText(now, sizeof now);
  const std::string text = BoundsOf(ArgType()).isSigned ? std::to_string(value) : std::to_string(value < 0 ? 0 : value);
  // Recorded before the text is set, so HandleEvent can recognise the resulting notice as the
  // page's own.
  written_ = text;
  // Equal text returns before echo_ is raised; otherwise the flag would wait and swallow the
  // user's next edit.
  if (text == now) return;
  echo_ = 1;
  edit_->SetText(text.c_str());
}

// The typed value, inside the argument's limits.
bool IntCtlPage::ReadEdit(std::int64_t& value) {
  double typed = 0;
  if (!edit_ || !edit_->GetExpressionValue(&typed) || !std::isfinite(typed)) return false;
  // Fractions are dropped towards zero: 3.9 gives 3 and -3.9 gives -3.
  const double whole = std::trunc(typed);
  // Limits are compared as doubles before the cast, because converting something like 1e30 to an
  // integer is undefined.
  value = whole <= static_cast<double>(lower_) ? lower_
          : whole >= static_cast<double>(upper_) ? upper_
                                                 : static_cast<std::int64_t>(whole);
  return true;
}

void IntCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !ArgType()) return;
  if (controlId == kEdit && event->reason == EDIT_TEXTCHANGE) {
    event->handled = 1;
    // Text set by the page must not be written back as if typed; this one notice also uses up
    // echo_.
    if (echo_ || !edit_ || edit_->IsSettingText() || EditControlText(*edit_) == written_) {
      echo_ = 0;
      return;
    }
    written_ = EditControlText(*edit_);
    std::int64_t value = 0;
    if (!ReadEdit(value)) return;
    // The slider gets the limited value while the box keeps what was typed: with an upper limit of
    // 100, typing 250 writes 100 and the box still reads 250.
    if (slider_) slider_->SetValue(static_cast<double>(value), nullptr);
    Apply();
  } else if (controlId == kSlider && IsScroll(event->reason) && event->reason != SLIDER_PAGE_VALDROP) {
    const auto* scroll = static_cast<const zolEventSlider*>(event);
    const double at = std::round(scroll->value);
    // Show must come before Apply, which takes its value from the edit box and not from the
    // slider.
    Show(static_cast<std::int64_t>(std::clamp(at, static_cast<double>(lower_), static_cast<double>(upper_))));
    Apply();
    event->handled = 1;
  }
}

void IntCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  std::int64_t value = 0, current = 0;
  if (!shader || !Handles(ArgType()) || !ReadEdit(value)) return;
  // Writing an equal value would count as a change in the dialog; typing 3.2 over 3 truncates to 3
  // and stops here.
  if (ReadInt(*shader, ArgName(), ArgType(), current) && current == value) return;
  if (WriteInt(*shader, ArgName(), ArgType(), value)) ArgumentChanged();
}

// ---- reals --------------------------------------------------------------------

FloatCtlPage::FloatCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : ShArgCtlPage(host, 2, "Float", userValue) {
  if (!HasWindow()) return;
  edit_ = new zolFloatControl(host, kEdit, 0, 0.0, RowRect(0, 22));
  slider_ = new zolSliderControl(host, kSlider, 0, RowRect(28, 24));
  AddControl(edit_, 0);
  AddControl(slider_, 0);
}

bool FloatCtlPage::Handles(std::int32_t type) const {
  return type == ShArgType::kSFloat || type == ShArgType::kDFloat;
}

void FloatCtlPage::Bind(zolShaderInfo& shader) {
  if (!shader.FindArgDefinition(ArgName(), false)) return;
  const bool suggested = shader.FindArgDefinition(ArgName(), true) != 0;
  subType_ = kFloatSubTypeNone;
  shader.GetArgSubType(ArgName(), subType_, kFloatSubTypeNone);
  double low = 0, high = 0;
  bool lowOpen = true, highOpen = true;
  // A failed query counts as no limits at all, whatever it left in the variables.
  if (!shader.GetArgRange(ArgName(), low, lowOpen, high, highOpen, false)) low = high = 0, lowOpen = highOpen = true;
  // The hard limits are stored before low and high are converted, because Apply compares them in
  // inches.
  lower_ = low, upper_ = high, lowerOpen_ = lowOpen, upperOpen_ = highOpen;
  low = InchesToDisplayUnits(subType_, low);
  high = InchesToDisplayUnits(subType_, high);
  // The library gives an open end the value 0: a lower one reads "-".
  const std::string limits = FormatRealRange(lowOpen ? -1.0 : low, lowOpen, high, highOpen, Places());
  std::string hint;
  // A suggested range replaces low, high and their open flags, so the slider spans it while the
  // hard limits still govern Apply.
  if (suggested && shader.GetArgRange(ArgName(), low, lowOpen, high, highOpen, true)) {
    low = InchesToDisplayUnits(subType_, low);
    high = InchesToDisplayUnits(subType_, high);
    hint = FormatRealRange(lowOpen ? -1.0 : low, lowOpen, high, highOpen, Places());
  }
  SetSliderRange(low, lowOpen, high, highOpen);
  Host()->SetArgHelp(limits.c_str(), hint.c_str());
  double value = 0;
  if (shader.GetDouble(ArgName(), value) && std::isfinite(value))
    value = InchesToDisplayUnits(subType_, value);
  else
    value = low;
  if (edit_) {
    // A single-precision value is narrowed back to float for the box, since 0.1 stored as a float
    // widens to about 0.1000000015.
    if (ArgType() == ShArgType::kSFloat)
      edit_->SetInitialFloat(static_cast<float>(value));
    else
      edit_->SetInitialValue(value);
    written_ = EditControlText(*edit_);
  }
  if (slider_) slider_->SetValue(value, nullptr);
}

// Works in display units. With both ends open the slider runs from -1000 to 1000, with a line step
// of 100 and a page step of 400.
void FloatCtlPage::SetSliderRange(double lower, bool lowerOpen, double upper, bool upperOpen) {
  if (!slider_) return;
  if (lowerOpen) lower = kOpenLow;
  if (upperOpen) upper = kOpenHigh;
  if (!slider_->SetRange(lower, upper, kSteps)) return;
  slider_->SetLineValue((upper - lower) / 20);
  slider_->SetPageValue((upper - lower) / 5);
}

void FloatCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !ArgType()) return;
  if (controlId == kEdit && event->reason == EDIT_TEXTCHANGE) {
    event->handled = 1;
    // The program's own texts, also those whose notices come late.
    if (!edit_ || edit_->IsSettingText() || EditControlText(*edit_) == written_) return;
    written_ = EditControlText(*edit_);
    double typed = 0;
    // Text that does not evaluate moves the slider to 0 but writes nothing, because Apply
    // evaluates the box again and returns.
    if (!edit_->GetExpressionValue(&typed) || !std::isfinite(typed)) typed = 0.0;
    if (slider_) slider_->SetValue(typed, nullptr);
    Apply();
  } else if (controlId == kSlider && IsScroll(event->reason)) {
    // The drop writes what the box shows, which the preceding scroll notices have put there.
    if (event->reason == SLIDER_PAGE_VALDROP) {
      Apply();
    } else if (event->reason != SLIDER_VALCHANGE) {
      if (edit_) {
        edit_->SetDouble(static_cast<const zolEventSlider*>(event)->value, 255, 255);
        // Remembering the new text keeps the edit's change notice from being taken for typing,
        // which would write the argument during the drag.
        written_ = EditControlText(*edit_);
      }
      event->handled = 1;
    }
  }
}

void FloatCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || !edit_ || !Handles(ArgType())) return;
  double shown = 0;
  if (!edit_->GetExpressionValue(&shown) || !std::isfinite(shown)) return;
  double inches = DisplayUnitsToInches(subType_, shown);
  // A value past a hard limit is taken at the limit.
  if (!lowerOpen_) inches = std::max(inches, lower_);
  if (!upperOpen_) inches = std::min(inches, upper_);
  if (ArgType() == ShArgType::kSFloat) {
    // Casting a double beyond the float range is undefined, so such a value is not written. The
    // negated test also turns away NaN.
    if (!(std::fabs(inches) <= std::numeric_limits<float>::max())) return;
    if (!shader->SetValue(ArgName(), static_cast<float>(inches))) return;
  } else if (!shader->SetValue(ArgName(), inches)) {
    return;
  }
  ArgumentChanged();
}
