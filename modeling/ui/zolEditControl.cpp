/*
 * Drives the native edit window and builds a numeric field on top of it. The numeric field keeps
 * currentValue and initialValue in internal units and converts only when writing or reading text.
 * Values arrive through SetInitialValue or one by one through SetValue; typing arrives as an
 * EDIT_TEXTCHANGE event and updates currentValue alone, so GetDoubleValue can tell a change by
 * comparing the two. noValue marks a field that has no single number, and valueCount tells whether
 * any value was supplied since Reset.
 */
#include "ui/zolEditControl.h"

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "math/MathUtil.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"

namespace {

constexpr int kMinEditHeight = 21;

// Raises the bottom edge of a rectangle that is too low and leaves the others alone: with top 10
// and a height under 21, bottom becomes 10 + 21 - 1 = 30.
zolRect EditRect(zolRect rect) {
  if (rect.Height() < kMinEditHeight) rect.bottom = static_cast<std::int16_t>(rect.top + kMinEditHeight - 1);
  return rect;
}

}  // namespace

zolEditControl::zolEditControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                               const char* text, const zolRect& rect)
    : zolControl(dialog, kTypeEdit, controlId, creationFlags) {
  if (!dialog) return;
  sysObj = CreateEditWindow(ParentWindow(), controlId, EditRect(rect), creationFlags, text ? text : "");
  dialog->AddControl(this);
}

// A nested field takes its rectangle as given, without the minimum height, and is not added to the
// dialog's control list here.
zolEditControl::zolEditControl(zolControl* ownerControl, std::int32_t controlId, std::uint32_t creationFlags,
                               const char* text, const zolRect& rect)
    : zolControl(ownerControl, kTypeEdit, controlId, creationFlags, true) {
  if (ownerControl)
    sysObj = CreateEditWindow(ParentWindow(), controlId, rect, creationFlags | kCtlInsideControl, text ? text : "");
}

std::int16_t zolEditControl::SetLimit(int n) { return EditSetLimit(sysObj, n); }

int zolEditControl::GetLimit() const {
  int n = -1;
  return EditGetLimit(sysObj, &n) ? n : -1;
}

std::int16_t zolEditControl::SetSelection(int start, int end) { return EditSetSelection(sysObj, start, end); }

std::int16_t zolEditControl::GetSelection(std::int16_t* start, std::int16_t* end) const {
  int s = 0, e = 0;
  if (!EditGetSelection(sysObj, &s, &e)) return 0;
  if (start) *start = static_cast<std::int16_t>(s);
  if (end) *end = static_cast<std::int16_t>(e);
  return 1;
}

zolFloatControl::zolFloatControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                 double initial, const zolRect& rect)
    : zolEditControl(dialog, controlId, creationFlags | kEditNumeric, "", rect) {
  SetInitialValue(initial);
}

zolFloatControl::zolFloatControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                 float initial, const zolRect& rect)
    : zolEditControl(dialog, controlId, creationFlags | kEditNumeric, "", rect), angleFormat(5) {
  SetInitialFloat(initial);
}

// 255 means "keep the present setting" for either argument, which is how Refresh redraws without
// altering the format.
void zolFloatControl::SetFormat(std::uint8_t newPlaces, std::uint8_t newFormat) {
  if (newPlaces != 255) places = newPlaces;
  if (newFormat != 255) format = newFormat;
}

// Stores the value as passed, not as displayed: in a millimetre document with length mode on, 2 is
// shown as 50.8 while currentValue stays 2. initialValue is untouched, so a new number set here
// counts as a change. If the text can't be set, the value and noValue stay as they were, but the
// new format is already in force.
std::int16_t zolFloatControl::SetDouble(double value, std::uint8_t newPlaces, std::uint8_t newFormat) {
  SetFormat(newPlaces, newFormat);
  // Angle text needs both angle mode and UnitType 0. With another unit type the value is written
  // as a plain number, still without length conversion, since angle mode overrides length mode.
  const bool angleText = angleMode && CurrentUnitPrefs().UnitType == 0;
  const double shown = lengthMode && !angleMode ? InchesToUnit(value, kDocumentUnit) : value;
  const std::int16_t set = angleText ? SetAngle(value, static_cast<std::uint16_t>(angleFormat))
                                     : SetNumber(shown, places, format);
  if (!set) return 0;
  noValue = 0;
  currentValue = value;
  return 1;
}

std::int16_t zolFloatControl::SetFloat(float value, std::uint8_t newPlaces, std::uint8_t newFormat) {
  return SetDouble(static_cast<double>(value), newPlaces, newFormat);
}

// Returns 1 whether or not the value changed; GetFloatValue is the one that reports a change.
std::int16_t zolFloatControl::GetFloat(float* out) {
  GetFloatValue(out);
  return 1;
}

std::int16_t zolFloatControl::GetDouble(double* out) {
  GetDoubleValue(out);
  return 1;
}

std::int16_t zolFloatControl::SetInitialValue(double value) {
  noValue = 0;
  valueCount = 1;
  // Both values are set before the text, so they hold even if SetDouble fails to write it.
  currentValue = initialValue = value;
  SetDouble(currentValue, 255, 255);
  return 1;
}

std::int16_t zolFloatControl::SetInitialFloat(float value) { return SetInitialValue(static_cast<double>(value)); }

// Merges one more object's value. Starting from 3, another 3 keeps the field at 3; a following 5
// sets noValue, puts kNoValue in both stored values and blanks the text. Later values can't undo
// that, whatever they are, because noValue is only ever raised here.
std::int16_t zolFloatControl::Collect(bool differs) {
  if (!noValue && differs) noValue = 1;
  if (noValue) currentValue = initialValue = kNoValue;
  ++valueCount;
  Refresh();
  return noValue;
}

// The first value after Reset becomes the starting value and returns 0. Later ones return 1 once
// the collected values disagree.
std::int16_t zolFloatControl::SetValue(double value) {
  if (valueCount == 0) return SetInitialValue(value) ? 0 : 0;
  return Collect(MathDiffers(value, currentValue) != 0);
}

std::int16_t zolFloatControl::SetFloatValue(float value) {
  if (valueCount == 0) return SetInitialFloat(value) ? 0 : 0;
  return Collect(MathDiffersF(value, static_cast<float>(currentValue)) != 0);
}

// After differing values were collected, initialValue is kNoValue, so typing 7 gives 1 with 7,
// while leaving the field blank gives 0 with kNoValue. Text that can't be read also gives 0, with
// the initial value.
std::int16_t zolFloatControl::GetDoubleValue(double* out) const {
  const bool changed = !noValue && MathDiffers(currentValue, initialValue);
  if (out) *out = changed ? currentValue : initialValue;
  return changed ? 1 : 0;
}

std::int16_t zolFloatControl::GetFloatValue(float* out) const {
  double value = 0;
  const std::int16_t changed = GetDoubleValue(&value);
  if (out) *out = static_cast<float>(value);
  return changed;
}

// Hands back the old setting so a caller can restore it. The new one takes effect at the next
// ShowOnPage.
std::int16_t zolFloatControl::SetHideWhenUnused(std::int16_t on) {
  const std::int16_t old = hideWhenUnused;
  hideWhenUnused = on;
  return old;
}

std::int16_t zolFloatControl::SetDisableWhenUnused(std::int16_t on) {
  const std::int16_t old = disableWhenUnused;
  disableWhenUnused = on;
  return old;
}

void zolFloatControl::Refresh() {
  if (noValue) {
    SetText("");
  } else {
    SetDouble(currentValue, 255, 255);
  }
}

// A field that got no value since Reset is hidden by default when its page is shown; with hiding
// off it can appear disabled instead. Hiding the page leaves the enabled state alone.
void zolFloatControl::ShowOnPage(std::int16_t show) {
  if (!show) {
    SetShown(0);
    return;
  }
  SetEnabled(disableWhenUnused && valueCount == 0 ? 0 : 1);
  SetShown(hideWhenUnused && valueCount == 0 ? 0 : 1);
}

// Zeroing valueCount makes the next SetValue start a new collection. The window's text is not
// cleared here.
void zolFloatControl::Reset() {
  noValue = 0;
  valueCount = 0;
  currentValue = initialValue = 0;
}

// Leaves initialValue alone on both paths, since it is the reference for detecting a change. In
// length mode the typed number is in the document's unit: 50.8 in a millimetre document is stored
// as 2 inches.
void zolFloatControl::ReadTypedText() {
  double value = 0;
  const std::int16_t read = angleMode ? GetValueFromText(&value, nullptr, nullptr, nullptr) : GetExpressionValue(&value);
  if (!read) {
    noValue = 1;
    currentValue = kNoValue;
    return;
  }
  noValue = 0;
  currentValue = lengthMode && !angleMode ? UnitToInches(value, kDocumentUnit) : value;
}

void zolFloatControl::SetLengthMode(std::int16_t on) {
  lengthMode = on ? 1 : 0;
  Refresh();
}

void zolFloatControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED) {
    Refresh();
  } else if (event->reason == EDIT_TEXTCHANGE && event->group == kGroupEdit) {
    // Text the control writes itself must not be read back, or a number rounded for display would
    // replace the exact currentValue.
    if (!IsSettingText()) ReadTypedText();
  }
}
