#include "rurarivadev/SunAnimation.h"

#include <memory>

#include "rurarivadev/SunLightSettings.h"

namespace {

struct Animation {
  SunLightSettings* sun = nullptr;
  std::unique_ptr<SunLightSettings> saved;
  std::int64_t start = 0;
  double step = 0.0;
  std::int32_t frame = 0;
};

Animation gAnimation;

std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void PlaceAt(SunLightSettings* sun, std::int64_t seconds) {
  SunSecondsToTime(seconds, &sun->year, &sun->month, &sun->day, &sun->hour, &sun->minute, &sun->second);
}

}  // namespace

std::int64_t SunTimeToSeconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                              std::int32_t minute, std::int32_t second) {
  return DaysFromCivil(year, month, day) * 86400 + static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
}

void SunSecondsToTime(std::int64_t seconds, std::int32_t* year, std::int32_t* month, std::int32_t* day,
                      std::int32_t* hour, std::int32_t* minute, std::int32_t* second) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp + (mp < 10 ? 3 : -9);
  *year = static_cast<std::int32_t>(yoe + era * 400 + (m <= 2));
  *month = static_cast<std::int32_t>(m);
  *day = static_cast<std::int32_t>(d);
  *hour = static_cast<std::int32_t>(rest / 3600);
  *minute = static_cast<std::int32_t>(rest % 3600 / 60);
  *second = static_cast<std::int32_t>(rest % 60);
}

bool SunAnimation_Prepare(SunLightSettings* sun, std::int32_t frames) {
  if (!sun || frames <= 0) return false;
  const std::int64_t start =
      SunTimeToSeconds(sun->year_start, sun->month_start, sun->day_start, sun->hour_start, sun->minute_start,
                       sun->second_start);
  const std::int64_t end =
      SunTimeToSeconds(sun->year_end, sun->month_end, sun->day_end, sun->hour_end, sun->minute_end, sun->second_end);
  if (end < start) return false;
  gAnimation.sun = sun;
  gAnimation.saved = std::make_unique<SunLightSettings>(*sun);
  gAnimation.start = start;
  gAnimation.step = static_cast<double>(end - start) / frames;
  gAnimation.frame = 0;
  PlaceAt(sun, start);
  return true;
}

bool SunAnimation_Step(SunLightSettings* sun) {
  if (!sun || sun != gAnimation.sun || !gAnimation.saved) return false;
  ++gAnimation.frame;
  PlaceAt(sun, gAnimation.start + static_cast<std::int64_t>(gAnimation.step * gAnimation.frame));
  return true;
}

bool SunAnimation_Restore(SunLightSettings* sun) {
  if (!sun || sun != gAnimation.sun || !gAnimation.saved) return false;
  *sun = *gAnimation.saved;
  gAnimation = Animation{};
  return true;
}
