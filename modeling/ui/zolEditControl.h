#pragma once
// The edit field over the native edit window, and the numeric field: an edit
// field that holds a number with the value it started from, reads back what
// the user types (an expression, or an angle) and collects the values of
// several objects at once, showing no text when they differ.
#include <cstdint>

#include "ui/zolControl.h"

// Edit creation flags; kEditMasked shows a mask in place of each character
// of a one-line field (the text itself reads back unchanged).
constexpr std::uint32_t kEditMultiLine = 0x1, kEditReadOnly = 0x2, kEditPlainBorder = 0x4, kEditMasked = 0x8,
                        kEditNumeric = 0x80000000;

class zolEditControl : public zolControl {
 public:
  zolEditControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const char* text, const zolRect& rect);
  // A field whose window lives inside another control's window.
  zolEditControl(zolControl* ownerControl, std::int32_t id, std::uint32_t flags, const char* text,
                 const zolRect& rect);

  // An edit field ignores every event.
  void HandleEvent(zolDialog*, zolEvent*) override {}

  std::int16_t SetLimit(int n);
  int GetLimit() const;
  std::int16_t SetSelection(int start, int end);
  std::int16_t SelectAll() { return SetSelection(0, -1); }
  std::int16_t ClearSelection(int) { return SetSelection(-1, 0); }
  std::int16_t GetSelection(std::int16_t* start, std::int16_t* end) const;
};

class zolFloatControl : public zolEditControl {
 public:
  static constexpr double kNoValue = 1.7976931348623157e308;

  zolFloatControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, double initial, const zolRect& rect);
  zolFloatControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, float initial, const zolRect& rect);

  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  void Refresh() override;
  void ShowOnPage(std::int16_t show) override;
  void Reset() override;
  virtual std::int16_t SetFloat(float value, std::uint8_t places, std::uint8_t format);
  virtual std::int16_t SetDouble(double value, std::uint8_t places, std::uint8_t format);
  virtual std::int16_t GetFloat(float* out);
  virtual std::int16_t GetDouble(double* out);

  void SetAngleMode(std::int16_t on) { angleMode = on; }
  // With 1 the value is a length held in inches: shown, and read back from
  // what is typed, in the document's length unit. 0 (the default) shows and
  // reads plain numbers. The value is shown again in the new mode.
  void SetLengthMode(std::int16_t on);
  std::int16_t GetLengthMode() const { return lengthMode; }
  void SetAngleFormat(std::uint32_t angle) { angleFormat = angle; }
  void SetFormat(std::uint8_t newPlaces, std::uint8_t newFormat);
  std::int16_t SetInitialValue(double value);
  std::int16_t SetInitialFloat(float value);
  std::int16_t SetValue(double value);
  std::int16_t SetFloatValue(float value);
  // 1 with the typed value when the user changed it, else 0 with the initial value.
  std::int16_t GetDoubleValue(double* out) const;
  std::int16_t GetFloatValue(float* out) const;
  std::int16_t HasNoValue() const { return noValue; }
  std::int32_t GetValueCount() const { return valueCount; }
  double GetCurrentValue() const { return currentValue; }
  double GetInitialValue() const { return initialValue; }
  std::int16_t SetHideWhenUnused(std::int16_t on);
  std::int16_t SetDisableWhenUnused(std::int16_t on);

 private:
  std::int16_t Collect(bool differs);
  void ReadTypedText();

  std::int16_t angleMode = 0;
  std::int16_t lengthMode = 0;
  std::uint32_t angleFormat = 6;
  std::uint8_t places = 0;
  std::uint8_t format = 16;
  std::int32_t valueCount = 0;
  std::int16_t noValue = 0;
  double initialValue = 0;
  double currentValue = 0;
  std::int16_t hideWhenUnused = 1;
  std::int16_t disableWhenUnused = 0;
};
