/*
 * Maps image type numbers to kit drivers, keeps the output file's name, type and crop insets, and
 * measures render time in clock ticks. One table serves both the check that guards a stored type
 * and the driver lookup, so a new row reaches both. The timer takes its start tick when
 * constructed or restarted; remaining time is derived from elapsed time, and both are split into
 * hours, minutes and seconds by the same function.
 */
#include "rurarivadev/zolRenderOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/zolTimer.h"

namespace {

struct OutputType {
  std::int16_t type;
  const char* driver;
};

constexpr OutputType kOutputTypes[] = {
    {12, "lidrvps"}, {19, "lidrvbmp"}, {20, "lidrvtga"}, {21, "lidrvtif"},
    {22, "lidrvjpg"}, {23, "lidrvlwi"}, {28, "lidrvjpg"}, {29, "lidrvjpg"},
};

constexpr double kTicksPerSecond = 60.0;

// Without a usable buffer the source text itself is returned, so it lives only as long as its
// owner. One byte is kept for the terminator: "lidrvbmp" with size 5 gives "lidr".
const char* CopyOut(const char* text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return text;
  const std::size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace

bool IsRenderOutputImageType(std::int16_t type) {
  return std::any_of(std::begin(kOutputTypes), std::end(kOutputTypes),
                     [type](const OutputType& t) { return t.type == type; });
}

const char* RenderOutputDriverName(std::int16_t type, char* buffer, std::size_t size) {
  const char* name = "lidrvbmp";
  for (const OutputType& t : kOutputTypes)
    if (t.type == type) name = t.driver;
  return CopyOut(name, buffer, size);
}

std::int16_t RenderOutputSettings::SetImageFileName(const char* name) {
  if (!name) return 0;
  fileName_.assign(name, std::min(std::strlen(name), kFileNameMax));
  return 1;
}

const char* RenderOutputSettings::GetImageFileName(char* buffer, std::size_t size) const {
  return CopyOut(fileName_.c_str(), buffer, size);
}

std::int16_t RenderOutputSettings::SetImageType(std::int16_t type) {
  if (!IsRenderOutputImageType(type)) return 0;
  imageType_ = type;
  return 1;
}

void RenderOutputSettings::SetCrop(const RenderCropRect* insets) {
  // A null pointer only turns the switch off; the earlier insets stay and GetCrop still reports
  // them.
  crop_ = insets != nullptr;
  if (insets) insets_ = *insets;
}

bool RenderOutputSettings::GetCrop(RenderCropRect* insets) const {
  if (insets) *insets = insets_;
  return crop_;
}

void SplitRenderSeconds(double seconds, int* hours, int* minutes, int* wholeSeconds) {
  // Rounding comes before the split so that the parts agree: 3725.6 becomes 3726, which gives 1
  // hour, 2 minutes and 6 seconds. Negative, infinite and NaN values count as 0.
  const long long s = std::isfinite(seconds) && seconds > 0 ? std::llround(seconds) : 0;
  if (hours) *hours = static_cast<int>(s / 3600);
  if (minutes) *minutes = static_cast<int>((s % 3600) / 60);
  if (wholeSeconds) *wholeSeconds = static_cast<int>(s % 60);
}

RenderTimer::RenderTimer(Clock clock) : clock_(clock ? std::move(clock) : Clock([] { return TickCount(); })) {
  Start();
}

void RenderTimer::Start() {
  start_ = clock_();
  stop_ = 0;
}

void RenderTimer::Stop() { stop_ = clock_(); }

double RenderTimer::GetElapsedTime(int* hours, int* minutes, int* seconds) const {
  // A zero stop tick marks a running timer, which is measured up to now; Start sets it back to
  // zero.
  const std::uint32_t end = stop_ != 0 ? stop_ : clock_();
  // Unsigned difference: right across the tick counter's wrap.
  const double elapsed = static_cast<std::uint32_t>(end - start_) / kTicksPerSecond;
  SplitRenderSeconds(elapsed, hours, minutes, seconds);
  return elapsed;
}

double RenderTimer::GetRemainingTime(double percentDone, int* hours, int* minutes, int* seconds) const {
  const double percent = percentDone > 0.0 ? percentDone : 100.0;
  // With 30 seconds elapsed at 25 percent this gives 30 * (4 - 1) = 90 seconds. Above 100 percent
  // the product turns negative and is held at 0.
  const double remaining = std::max(0.0, GetElapsedTime() * (100.0 / percent - 1.0));
  SplitRenderSeconds(remaining, hours, minutes, seconds);
  return remaining;
}

double RenderTimer::RestartTimer(int* hours, int* minutes, int* seconds) {
  const double elapsed = GetElapsedTime(hours, minutes, seconds);
  Start();
  return elapsed;
}
