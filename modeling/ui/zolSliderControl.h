/*
 * Keeps a step range and a value range side by side and converts between them linearly. The check
 * methods run before a position or value is used and either pull it into range or refuse it.
 * Methods with a signed 16-bit result report failure as 0.
 */
#pragma once
// A slider that shows and edits a real value: the native slider knows only
// integer steps; the control maps its step range onto a value range.
#include <cstdint>

#include "ui/zolControl.h"
#include "ui/zolEvent.h"

class zolEventSlider : public zolEvent {
 public:
  explicit zolEventSlider(std::int16_t reason) : zolEvent(reason, kGroupSlider, nullptr) {}
  const char* Describe(char* buffer, std::int16_t enable) const override;
  std::int16_t position = 0;
  double value = 0.0;
};

// The codes run without a gap from 0x900, since Describe subtracts the first one and uses the rest
// as a table index: 0x903 gives 3, STEP_RIGHTDN. A new code needs its name at the same place in
// that table.
constexpr std::int16_t SLIDER_VALCHANGE = 0x900, SLIDER_VALDRAG = 0x901, SLIDER_STEP_LEFTUP = 0x902,
                       SLIDER_STEP_RIGHTDN = 0x903, SLIDER_PAGE_LEFTUP = 0x904, SLIDER_PAGE_RIGHTDN = 0x905,
                       SLIDER_PAGE_VALDROP = 0x906, SLIDER_VAL_MAX = 0x907, SLIDER_VAL_MIN = 0x908;

class zolSliderControl : public zolControl {
 public:
  // Flags: 0x1 scroll bar (else trackbar), 0x2 vertical, 0x4 and 0x8 ticks.
  zolSliderControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect);

  std::int16_t SetStepRange(std::uint16_t first, std::uint16_t last);
  std::int16_t SetRange(double minimum, double maximum, std::uint16_t steps);
  std::int16_t GetStepRange(std::int32_t* first, std::int32_t* last) const;
  std::int16_t GetRange(double* minimum, double* maximum) const;
  std::int16_t SetPosition(std::uint16_t step, std::int16_t* adjusted);
  std::int16_t SetValue(double value, std::int16_t* adjusted);
  std::int16_t GetPosition(std::int32_t* step) const;
  std::int16_t GetValue(double* value) const;
  std::int16_t SetLineSize(std::uint16_t steps);
  std::int16_t SetPageSize(std::uint16_t steps);
  std::int16_t SetLineValue(double value);
  std::int16_t SetPageValue(double value);
  std::int32_t GetLineSize() const;
  std::int32_t GetPageSize() const;
  std::int16_t GetLineValue(double* value) const;
  std::int16_t GetPageValue(double* value) const;
  double StepToValue(std::uint16_t step) const;
  std::uint16_t ValueToStep(double value) const;
  std::int16_t CheckPosition(std::uint16_t* step, std::int16_t* adjusted) const;
  std::int16_t CheckValue(double* value, std::int16_t* adjusted) const;

 private:
  // Counts both ends, so 0 to 10000 is 10001 steps; the sum is an int and does not wrap for 0 to
  // 65535.
  int StepCount() const { return lastStep - firstStep + 1; }

  std::uint16_t firstStep = 0;
  std::uint16_t lastStep = 10000;
  double minimum = 0.0;
  double maximum = 1.0;
  // While this is not 0, an outside step or value is moved to a bound instead of being refused.
  std::int16_t clamp = 1;
};
