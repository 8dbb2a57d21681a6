// The three pages of the ray-traced settings and what they share: check
// boxes on switches, lists on choices and bits, fields with sliders on
// numbers, each change written into the dialog's style at once.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/msglog.h"
#include "dialogs/photorealisticsettingsdlg/RaytracedMultiCtlPage.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/zolShader.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr const char* kSource = "modeling/dialogs/photorealisticsettingsdlg";
constexpr std::int32_t kUInt32Type = 2, kSFloatType = 3, kDFloatType = 4, kEnumType = 5, kUInt16Type = 34;
constexpr std::uint16_t kSliderSteps = 65535;
constexpr std::size_t kFeatureTextMax = 63;

bool IsWholeType(std::int32_t type) { return type == kUInt32Type || type == kUInt16Type; }
bool IsFloatType(std::int32_t type) { return type == kSFloatType || type == kDFloatType; }

// The limits of a numeric argument from its definition; false when it has
// none. Open limits stay at the widest the type allows.
bool Limits(const zolShaderInfo& style, const char* arg, double& low, double& high) {
  std::int32_t type = 0;
  if (!style.GetArgType(arg, type)) return false;
  bool lowOpen = true, highOpen = true;
  if (IsFloatType(type)) {
    if (!style.GetArgRange(arg, low, lowOpen, high, highOpen)) return false;
    if (lowOpen) low = -std::numeric_limits<double>::max();
    if (highOpen) high = std::numeric_limits<double>::max();
    return true;
  }
  std::int64_t lo = 0, hi = 0;
  if (!style.GetIntRange(arg, lo, lowOpen, hi, highOpen)) return false;
  // With no lower limit a whole argument stops at 0, since its field shows unsigned numbers; other
  // integer types go down to -2147483648.
  low = lowOpen ? (IsWholeType(type) ? 0.0 : static_cast<double>(std::numeric_limits<std::int32_t>::min()))
                : static_cast<double>(lo);
  high = highOpen ? static_cast<double>(std::numeric_limits<std::uint32_t>::max()) : static_cast<double>(hi);
  return true;
}

// A typed or slid value held inside the argument's range, so that the
// style never refuses it.
double Clamped(const zolShaderInfo* style, const char* arg, double value) {
  double low = 0, high = 0;
  // A NaN compares false with both limits and would pass the clamp, so it becomes 0 first.
  // Infinities become 0 as well, not the nearer limit.
  if (!std::isfinite(value)) value = 0;
  // std::clamp needs low <= high, so a crossed range is passed over and the value kept. With
  // limits 0 and 64, 100 becomes 64.
  if (style && Limits(*style, arg, low, high) && low <= high) value = std::clamp(value, low, high);
  return value;
}

void ShowNumber(zolEditControl* field, double value, bool whole) {
  if (!field) return;
  if (whole) {
    // A double of -1 or less has no defined conversion to unsigned, hence the floor at 0.
    field->SetUnsigned(static_cast<std::uint32_t>(std::max(0.0, value)));
  } else if (auto* number = dynamic_cast<zolFloatControl*>(field)) {
    number->SetInitialValue(value);
  } else {
    field->SetNumber(value, 3, 0);
  }
}

}  // namespace

// Keeps the typeMessage pointer and not its text, so the text has to outlive the page; the three
// pages pass string literals.
RTSettingPage::RTSettingPage(zolRenderDlgC* dialog, std::int32_t pageId, const char* name, const char* typeMessage)
    : zolCtlPage(dialog, pageId, name, 0), dialog_(dialog), typeMessage_(typeMessage) {}

// Asks the dialog at each call instead of keeping the pointer, because the page stays while the
// dialog goes to another preset.
zolShaderInfo* RTSettingPage::Style() const { return dialog_ ? dialog_->GetShaderInfo() : nullptr; }

void RTSettingPage::Changed() const {
  if (dialog_) dialog_->OnArgChanged();
}

// The counter goes up before its use, so the first control of a page is number 1, and a control
// added between others moves the numbers of those after it. The checks_ entry serves both the
// filling and the clicks.
zolControl* RTSettingPage::Check(const char* caption, int left, int top, int right, int bottom, const char* arg) {
  const std::int32_t id = ControlId(++next_);
  auto* box = new zolCheckBtnControl(dialog_, id, 0, caption, DialogRect(left, top, right, bottom), nullptr);
  AddControl(box, 1);
  checks_[id] = arg;
  return box;
}

// A label has id -1 and leaves next_ alone, so labels can come and go without moving the ids of
// other controls.
void RTSettingPage::Label(const char* text, int left, int top, int right, int bottom) {
  if (zolControl* label = AddStaticText(dialog_, -1, DialogRect(left, top, right, bottom), text)) AddControl(label, 1);
}

zolDropDownControl* RTSettingPage::List(int left, int top, int right, int bottom) {
  auto* list = new zolDropDownControl(dialog_, ControlId(++next_), 0, DialogRect(left, top, right, bottom));
  AddControl(list, 1);
  return list;
}

zolSliderControl* RTSettingPage::Slider(int left, int top, int right, int bottom) {
  auto* slider = new zolSliderControl(dialog_, ControlId(++next_), 0, DialogRect(left, top, right, bottom));
  AddControl(slider, 1);
  return slider;
}

// Takes two numbers from the counter, the field's and then the slider's: on a page with nothing
// before it the first row has 1 and 2. floatField stays false here; a page that needs it sets it
// on the stored row.
void RTSettingPage::Row(const char* arg, bool numericField, bool whole, int fieldLeft, int top, int fieldRight,
                        int sliderLeft, int sliderRight, int sliderBottom) {
  RTNumberRow row;
  row.arg = arg;
  row.whole = whole;
  const zolRect rect = DialogRect(fieldLeft, top, fieldRight, top + 13);
  if (numericField)
    row.field = new zolFloatControl(dialog_, ControlId(++next_), 0, 0.0, rect);
  else
    row.field = new zolEditControl(dialog_, ControlId(++next_), 0, "", rect);
  AddControl(row.field, 1);
  row.slider = Slider(sliderLeft, top, sliderRight, sliderBottom);
  rows_.push_back(row);
}

// Sets the boxes from the style. An argument the style cannot give, or no style at all, unticks
// its box, so no tick of an earlier preset stays.
void RTSettingPage::FillChecks() const {
  const zolShaderInfo* style = Style();
  for (const auto& [id, arg] : checks_) {
    std::int16_t on = 0;
    if (!style || !style->GetBoolean(arg.c_str(), on)) on = 0;
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(dialog_->FindControlById(id))) box->SetChecked(on ? 1 : 0);
  }
}

// Sets the slider and the field from the same number. Without a style, a type or a definition for
// the argument, both keep what they showed.
void RTSettingPage::FillNumber(const RTNumberRow& row) const {
  const zolShaderInfo* style = Style();
  const char* arg = row.arg.c_str();
  std::int32_t type = 0;
  if (!style || !style->GetArgType(arg, type) || !style->FindArgDefinition(arg, false)) return;
  // On a page of floatsOnly_ a whole type counts as neither whole nor floating here, so it falls
  // into the log branch below.
  const bool whole = IsWholeType(type) && !floatsOnly_;
  if (!whole && !IsFloatType(type)) {
    AssertFailed(typeMessage_, kSource, __LINE__);
    return;
  }
  double low = 0, high = 0;
  const bool ranged = Limits(*style, arg, low, high);
  double value = ranged ? low : 0;
  if (whole) {
    std::uint32_t n = 0;
    if (style->GetUInt32(arg, n)) value = n;
  } else {
    style->GetDouble(arg, value);
  }
  if (row.slider) {
    // Without usable limits the slider spans at least 0 to 1 and is widened to hold the value: 5
    // gives 0 to 5, -2 gives -2 to 1. The comma keeps both assignments under the if.
    if (!ranged || low > high) low = std::min(0.0, value), high = std::max(1.0, value);
    row.slider->SetRange(low, high, kSliderSteps);
    row.slider->SetValue(value, nullptr);
  }
  ShowNumber(row.field, value, whole);
}

// Offers the event to the page's own controls first, then to the check boxes, then to the rows.
// The style is written before Changed runs, since Changed has the dialog write that style to its
// file. An event no branch knows keeps its handled flag.
void RTSettingPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || HandleOwn(controlId, event)) return;
  zolShaderInfo* style = Style();
  if (const auto check = checks_.find(controlId); check != checks_.end()) {
    if (event->reason != CHK_CLICKED) return;
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog_->FindControlById(controlId));
    if (style && box) style->SetBoolean(check->second.c_str(), box->IsChecked() == 1 ? 1 : 0);
    Changed();
    event->handled = 1;
    return;
  }
  for (const RTNumberRow& row : rows_) {
    const char* arg = row.arg.c_str();
    if (row.field && controlId == row.field->GetId()) {
      if (event->reason == EDIT_KILLFOCUS) {
        // A value outside the range was held at its limit: show what the style has.
        FillNumber(row);
        return;
      }
      if (event->reason != EDIT_TEXTCHANGE) return;
      // Marked before the test below, so a text set by the program counts as handled too but goes
      // no further; otherwise ShowNumber's own text would be taken for typing.
      event->handled = 1;
      if (row.field->IsSettingText()) return;
      double value = 0;
      // General's row takes the number the control holds; the other rows evaluate the text, so 2*3
      // gives 6.
      if (row.floatField) {
        // The number the field holds: what was typed, else what it was given.
        auto* number = dynamic_cast<zolFloatControl*>(row.field);
        if (!number) return;
        number->GetDoubleValue(&value);
        if (value == zolFloatControl::kNoValue) return;
      } else if (!row.field->GetExpressionValue(&value)) {
        value = 0;  // an empty or unreadable text
      }
      // The field itself is left alone while the user types. With limits 0 and 64, a typed 100
      // puts 64 into the slider and the style, and the field reads 100 until the focus leaves it.
      value = Clamped(style, arg, value);
      if (row.slider) row.slider->SetValue(value, nullptr);
      if (style) style->SetValue(arg, value);
      Changed();
      return;
    }
    if (row.slider && controlId == row.slider->GetId()) {
      // Takes the reasons from SLIDER_VALCHANGE to SLIDER_VAL_MIN without SLIDER_PAGE_VALDROP; the
      // test rests on the order of these constants.
      if (event->reason < SLIDER_VALCHANGE || event->reason > SLIDER_VAL_MIN || event->reason == SLIDER_PAGE_VALDROP)
        return;
      double value = 0;
      if (auto* slid = dynamic_cast<zolEventSlider*>(event))
        value = slid->value;
      else
        row.slider->GetValue(&value);
      value = Clamped(style, arg, value);
      if (row.whole) {
        // Cut toward zero after the clamp and put back into the slider: 3.7 leaves the slider, the
        // field and the style at 3.
        const double whole = std::trunc(value);
        row.slider->SetValue(whole, nullptr);
        ShowNumber(row.field, whole, true);
        // The bounds keep the cast defined: a double past the 32-bit range has no defined
        // conversion.
        if (style) style->SetValue(arg, static_cast<std::int32_t>(std::clamp(whole, 0.0, 2147483647.0)));
      } else {
        row.slider->SetValue(value, nullptr);
        ShowNumber(row.field, value, false);
        if (style) style->SetValue(arg, value);
      }
      Changed();
      event->handled = 1;
      return;
    }
  }
}

RTGeneralPage::RTGeneralPage(zolRenderDlgC* dialog, std::int32_t pageId)
    : RTSettingPage(dialog, pageId, "General", "RTGeneralPage::Activate: Unexpected shader type.") {
  floatsOnly_ = true;
  Check("Transparency", 5, 16, 125, 32, "transparency");
  Check("Reflections", 5, 37, 125, 53, "reflections");
  Label("Shader Quality", 5, 61, 205, 74);
  lists_[0] = List(205, 58, 325, 208);
  Label("Wrapped Image Quality", 5, 89, 205, 102);
  lists_[1] = List(205, 86, 325, 236);
  Label("Blurred Shader Quality", 5, 117, 205, 130);
  Row("blurred shader quality", true, false, 205, 114, 245, 246, 331, 134);
  // Has to follow its Row call directly, as back() is the row added last.
  rows_.back().floatField = true;
}

// Rebuilds one list from the style's choices and selects the current one. The early returns come
// before the clearing, so the old items and their values stay matched.
void RTGeneralPage::_FillEnumList(int list) {
  static constexpr const char* kArgs[2] = {"shader quality", "wrapped image quality"};
  const zolShaderInfo* style = Style();
  const char* arg = kArgs[list];
  zolDropDownControl* items = lists_[list];
  std::int32_t type = 0;
  if (!style || !items || !style->GetArgType(arg, type) || type != kEnumType || !style->FindArgDefinition(arg, false))
    return;
  // A call without a buffer gives the count; the second call fills the buffer and its own result
  // sets the final size, a negative one counting as none.
  const int count = style->GetEnumChoiceList(arg, false, nullptr, 0);
  if (count <= 0) return;
  std::vector<std::uint32_t> values(static_cast<std::size_t>(count));
  values.resize(static_cast<std::size_t>(std::max(0, style->GetEnumChoiceList(arg, false, values.data(), count))));
  // Every item keeps its value at the same position: a choice without a
  // text of its own is left out of both.
  items->Clear();
  choices_[list].clear();
  for (std::uint32_t value : values) {
    char text[64] = {};
    if (!style->GetArgDisplayName(arg, value, false, text, sizeof text) || !text[0]) {
      TraceNoop("RTGeneralPage::Activate: Empty enum string", kSource, __LINE__);
      continue;
    }
    items->AddItem(text);
    choices_[list].push_back(value);
  }
  std::uint32_t current = 0;
  if (!style->GetEnum(arg, current)) return;
  // The selection goes by place among the kept choices, not by value: with values 0, 1, 2 and no
  // text for 1, a stored 2 is at place 1.
  const auto at = std::find(choices_[list].begin(), choices_[list].end(), current);
  if (at != choices_[list].end()) items->SetSelection(static_cast<int>(at - choices_[list].begin()));
}

void RTGeneralPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (!show) return;
  FillChecks();
  _FillEnumList(0);
  _FillEnumList(1);
  FillNumber(rows_.front());
}

bool RTGeneralPage::HandleOwn(std::int32_t controlId, zolEvent* event) {
  for (int list = 0; list < 2; ++list) {
    if (!lists_[list] || controlId != lists_[list]->GetId()) continue;
    if (event->reason != LIST_SELCHANGE) return true;
    std::int32_t at = -1;
    lists_[list]->GetSelection(&at, nullptr, 0);
    zolShaderInfo* style = Style();
    if (style && at >= 0 && static_cast<std::size_t>(at) < choices_[list].size())
      style->SetEnum(list == 0 ? "shader quality" : "wrapped image quality", choices_[list][static_cast<std::size_t>(at)]);
    Changed();
    event->handled = 1;
    return true;
  }
  return false;
}

RTAntiAliasingPage::RTAntiAliasingPage(zolRenderDlgC* dialog, std::int32_t pageId)
    : RTSettingPage(dialog, pageId, "Anti Aliasing", "RTAntiAliasingPage::Activate: Unexpected shader type."),
      featureValues_{{"High", kHigh}, {"Low", kLow}} {
  Check("On/Off", 5, 16, 125, 32, "anti aliasing");
  Check("Analytic Anti Aliasing", 5, 37, 125, 53, "analytic anti aliasing");
  features_ = List(130, 37, 250, 187);
  // The map is sorted by text, so the items come as High, then Low.
  for (const auto& [text, value] : featureValues_) features_->AddItem(text.c_str());
  Check("Feature Following", 5, 58, 125, 74, "feature following anti aliasing");
  Check("Anti Aliasing Alpha", 5, 79, 125, 95, "anti alias alpha");
  Label("Pixel Threshold", 5, 100, 125, 116);
  Row("pixel threshold", true, false, 210, 97, 250, 255, 325, 117);
  Label("Oversampling Level", 5, 127, 205, 140);
  Row("oversampling level", false, true, 210, 124, 250, 255, 325, 144);
}

void RTAntiAliasingPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (!show) return;
  FillChecks();
  std::uint32_t bits = 0;
  const zolShaderInfo* style = Style();
  if (style && style->GetBitfield("analytic anti aliasing features", bits)) {
    // The bits have to match a listed set exactly: 1919 is kHigh and selects High, while 5 matches
    // neither and leaves the selection as it was.
    const auto match = std::find_if(featureValues_.begin(), featureValues_.end(),
                                    [bits](const auto& item) { return item.second == bits; });
    if (match != featureValues_.end()) features_->SelectText(match->first.c_str());
  }
  for (const RTNumberRow& row : rows_) FillNumber(row);
}

bool RTAntiAliasingPage::HandleOwn(std::int32_t controlId, zolEvent* event) {
  if (!features_ || controlId != features_->GetId()) return false;
  if (event->reason != LIST_SELCHANGE) return true;
  char text[kFeatureTextMax + 1] = {};
  // The selected text is the key to the bits; no selection, or a text the map does not have,
  // writes no bits.
  const auto value = features_->GetSelectedText(text, sizeof text) ? featureValues_.find(text) : featureValues_.end();
  if (zolShaderInfo* style = Style(); style && value != featureValues_.end())
    style->SetBitfield("analytic anti aliasing features", value->second);
  Changed();
  return true;
}

RTAdvancedPage::RTAdvancedPage(zolRenderDlgC* dialog, std::int32_t pageId)
    : RTSettingPage(dialog, pageId, "Advanced", "RTAdvancedPage::Activate: Unexpected shader type.") {
  static constexpr struct {
    const char* label;
    const char* arg;
  } kRows[] = {
      {"Max Ray Bounces", "max ray bounces"},
      {"Max Reflection Bounces", "max reflection bounces"},
      {"Max Transmission Bounces", "max transmission bounces"},
      {"Max Alpha Bounces", "max alpha bounces"},
      {"Min Ray Contribution", "min ray contribution"},
      {"Min Reflection Ray Contribution", "min reflection ray contribution"},
      {"Min Transmission Ray Contribution", "min transmission ray contribution"},
      {"Min Alpha Ray Contribution", "min alpha ray contribution"},
  };
  // Row k has control numbers 2k + 1 and 2k + 2 and sits 27 units below the one before. The first
  // four are whole numbers in plain text fields, the last four use numeric fields: k = 4 gives
  // numbers 9 and 10 and a top of 124.
  for (int k = 0; k < 8; ++k) {
    const int dy = 27 * k;
    const bool whole = k < 4;
    Label(kRows[k].label, 5, 19 + dy, 205, 32 + dy);
    Row(kRows[k].arg, !whole, whole, 210, 16 + dy, 250, 255, 325, 36 + dy);
  }
}

void RTAdvancedPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (!show) return;
  for (const RTNumberRow& row : rows_) FillNumber(row);
}
