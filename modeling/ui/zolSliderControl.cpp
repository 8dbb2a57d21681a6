/*
 * Drives a native slider that counts in whole steps and translates between those steps and a real
 * value range. SetValue checks a value against the range, turns it into a step and hands it to
 * SetPosition, which checks again and moves the native slider; GetValue goes the other way. The
 * step range is kept both here and in the native window, so later changes to it go through
 * SetStepRange.
 */
#include "ui/zolSliderControl.h"

#include <cstdio>

#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"

// The buffer needs 28 characters: 15 for the prefix, up to 12 for the name, and the terminator. A
// reason outside the table leaves the buffer as it came.
const char* zolEventSlider::Describe(char* buffer, std::int16_t enable) const {
  static constexpr const char* kNames[] = {"VALCHANGE",    "VALDRAG",      "STEP_LEFTUP",  "STEP_RIGHTDN", "PAGE_LEFTUP",
                                           "PAGE_RIGHTDN", "PAGE_VALDROP", "VAL_MAX",      "VAL_MIN"};
  if (!buffer || !enable) return nullptr;
  const int index = reason - SLIDER_VALCHANGE;
  if (index >= 0 && index < 9) std::sprintf(buffer, "zolEventSlider:%s", kNames[index]);
  return buffer;
}

zolSliderControl::zolSliderControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                   const zolRect& rect)
    : zolControl(dialog, kTypeSlider, controlId, creationFlags) {
  if (!dialog) return;
  sysObj = CreateSliderWindow(dialog->GetSysObj(), controlId, rect, creationFlags);
  dialog->AddControl(this);
  if (!sysObj) return;
  // These bounds match the initial firstStep and lastStep, so the mapping holds before the first
  // SetRange call.
  SliderSetRange(sysObj, 0, 10000);
  SliderSetSteps(sysObj, 10000 / 100, 10000 / 10);
}

std::int16_t zolSliderControl::SetStepRange(std::uint16_t first, std::uint16_t last) {
  // The window takes the range first and the fields follow only on success, so the two stay in
  // agreement.
  if (first >= last || !SliderSetRange(sysObj, first, last)) return 0;
  firstStep = first;
  lastStep = last;
  return 1;
}

std::int16_t zolSliderControl::SetRange(double min, double max, std::uint16_t steps) {
  // The negated comparison also refuses not-a-number bounds. The steps argument is the last step,
  // not a count: 10 gives the 11 positions 0 to 10, and 0 is refused.
  if (!(min < max) || !SetStepRange(0, steps)) return 0;
  minimum = min;
  maximum = max;
  return 1;
}

std::int16_t zolSliderControl::GetStepRange(std::int32_t* first, std::int32_t* last) const {
  int a = 0, b = 0;
  if (!first || !last || !SliderGetRange(sysObj, &a, &b)) return 0;
  *first = a;
  *last = b;
  return 1;
}

std::int16_t zolSliderControl::GetRange(double* min, double* max) const {
  if (min) *min = minimum;
  if (max) *max = maximum;
  return 1;
}

std::int16_t zolSliderControl::SetPosition(std::uint16_t step, std::int16_t* adjusted) {
  if (!CheckPosition(&step, adjusted)) return 0;
  return SliderSetPos(sysObj, step);
}

std::int16_t zolSliderControl::SetValue(double value, std::int16_t* adjusted) {
  if (!CheckValue(&value, adjusted) || !(maximum > minimum)) return 0;
  // Null is passed here so that adjusted keeps the verdict of CheckValue.
  return SetPosition(ValueToStep(value), nullptr);
}

std::int16_t zolSliderControl::GetPosition(std::int32_t* step) const {
  int position = 0;
  if (!step || !SliderGetPos(sysObj, &position)) return 0;
  *step = position;
  return 1;
}

std::int16_t zolSliderControl::GetValue(double* value) const {
  std::int32_t step = 0;
  if (!value || !GetPosition(&step)) return 0;
  *value = StepToValue(static_cast<std::uint16_t>(step));
  return 1;
}

std::int16_t zolSliderControl::SetLineSize(std::uint16_t steps) {
  return steps < StepCount() ? SliderSetSteps(sysObj, steps, -1) : 0;
}

std::int16_t zolSliderControl::SetPageSize(std::uint16_t steps) {
  return steps < StepCount() ? SliderSetSteps(sysObj, -1, steps) : 0;
}

namespace {

// The number of steps a value stands for, truncated; -1 when it is negative,
// not a number or not below the whole range (it would wrap in 16 bits).
int StepsOfValue(double value, double span, int stepCount) {
  // With 10001 steps over a span of 1.0, a value of 0.1 gives 1000.1 and so 1000.
  const double steps = stepCount * (value / span);
  if (!(steps >= 0) || steps >= stepCount) return -1;
  return static_cast<int>(steps);
}

}  // namespace

std::int16_t zolSliderControl::SetLineValue(double value) {
  const int steps = StepsOfValue(value, maximum - minimum, StepCount());
  return steps < 0 ? 0 : SetLineSize(static_cast<std::uint16_t>(steps));
}

std::int16_t zolSliderControl::SetPageValue(double value) {
  const int steps = StepsOfValue(value, maximum - minimum, StepCount());
  return steps < 0 ? 0 : SetPageSize(static_cast<std::uint16_t>(steps));
}

std::int32_t zolSliderControl::GetLineSize() const {
  int line = 0;
  return SliderGetSteps(sysObj, &line, nullptr) ? line : 0;
}

std::int32_t zolSliderControl::GetPageSize() const {
  int page = 0;
  return SliderGetSteps(sysObj, nullptr, &page) ? page : 0;
}

std::int16_t zolSliderControl::GetLineValue(double* value) const {
  if (!value || !sysObj) return 0;
  *value = (maximum - minimum) * GetLineSize() / StepCount();
  return 1;
}

std::int16_t zolSliderControl::GetPageValue(double* value) const {
  if (!value || !sysObj) return 0;
  *value = (maximum - minimum) * GetPageSize() / StepCount();
  return 1;
}

double zolSliderControl::StepToValue(std::uint16_t step) const {
  // The end steps return the bounds exactly, free of rounding; between them, step 2500 of 0 to
  // 10000 on 0.0 to 1.0 gives 0.25.
  if (step == firstStep) return minimum;
  if (step == lastStep) return maximum;
  return minimum + (maximum - minimum) * (static_cast<double>(step) - firstStep) / (lastStep - firstStep);
}

std::uint16_t zolSliderControl::ValueToStep(double value) const {
  return static_cast<std::uint16_t>(firstStep +
                                    static_cast<int>((value - minimum) * (lastStep - firstStep) / (maximum - minimum)));
}

std::int16_t zolSliderControl::CheckPosition(std::uint16_t* step, std::int16_t* adjusted) const {
  const bool inside = *step >= firstStep && *step <= lastStep;
  if (!inside && clamp) *step = *step > lastStep ? lastStep : firstStep;
  // An outside step is reported as 1 even when clamping is off and the call fails.
  if (adjusted) *adjusted = inside ? 0 : 1;
  return inside || clamp ? 1 : 0;
}

std::int16_t zolSliderControl::CheckValue(double* value, std::int16_t* adjusted) const {
  const bool inside = *value >= minimum && *value <= maximum;
  // Not-a-number fails the comparison and so ends at the minimum.
  if (!inside && clamp) *value = *value >= minimum ? maximum : minimum;
  if (adjusted) *adjusted = inside ? 0 : 1;
  return inside || clamp ? 1 : 0;
}
