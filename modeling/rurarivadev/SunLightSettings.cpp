#include "rurarivadev/SunLightSettings.h"

#include "base/IString.h"
#include "base/MenuState.h"

namespace {

constexpr std::int16_t kSunLightSettingsRecordVersion = 3;
constexpr std::uint32_t kTextDefaultPreset = 5616;
constexpr short kSunLightSettingsRenderMenuId = 139;
constexpr short kSunMenuItem = 14;
constexpr long long kDaySeconds = 86400;

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1 March of year 0 shifted to 1 January of year 0 (the civil
// calendar counted from March so that the leap day ends a year).
long long SunLightSettingsDaysFromCivil(long long y, long long m, long long d) {
  y -= m <= 2;
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe + 60;  // 1 Jan of year 0 is day 0
}

void CivilFromDays(long long z, long long& y, long long& m, long long& d) {
  z -= 60;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool Flag(ModelStream* stream, short mode) { return ModelReadChar(stream, mode) != 0; }

void Write32(ModelStream* stream, short mode, std::initializer_list<std::int32_t> values) {
  for (std::int32_t v : values) ModelWriteLong(stream, mode, v);
}

void Read32(ModelStream* stream, short mode, std::initializer_list<std::int32_t*> places) {
  for (std::int32_t* p : places) *p = ModelReadLong(stream, mode);
}

}  // namespace

long long SunCalendarSeconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                             std::int32_t minute, std::int32_t second) {
  const long long months = static_cast<long long>(month) - 1;
  const long long y = year + FloorDiv(months, 12);
  const long long m = months - FloorDiv(months, 12) * 12 + 1;
  const long long days = SunLightSettingsDaysFromCivil(y, m, 1) + (static_cast<long long>(day) - 1);
  return days * kDaySeconds + static_cast<long long>(hour) * 3600 + static_cast<long long>(minute) * 60 + second;
}

void SunCalendarDate(long long seconds, std::int32_t& year, std::int32_t& month, std::int32_t& day,
                     std::int32_t& hour, std::int32_t& minute, std::int32_t& second) {
  const long long days = FloorDiv(seconds, kDaySeconds);
  long long rest = seconds - days * kDaySeconds;
  long long y = 0, m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  year = static_cast<std::int32_t>(y);
  month = static_cast<std::int32_t>(m);
  day = static_cast<std::int32_t>(d);
  hour = static_cast<std::int32_t>(rest / 3600);
  rest %= 3600;
  minute = static_cast<std::int32_t>(rest / 60);
  second = static_cast<std::int32_t>(rest % 60);
}

SunLightSettings::SunLightSettings() {
  const LocalString preset(kTextDefaultPreset);
  if (preset.c_str()) str_preset = preset.c_str();
}

void SunLightSettings::SaveTimeLineStart() {
  year_start = year;
  month_start = month;
  day_start = day;
  hour_start = hour;
  minute_start = minute;
  second_start = second;
}

void SunLightSettings::RestoreTimeLineStart() {
  year = year_start;
  month = month_start;
  day = day_start;
  hour = hour_start;
  minute = minute_start;
  second = second_start;
}

void SunLightSettings::StartTimeLine(std::int32_t frames) {
  SaveTimeLineStart();
  if (frames < 1) frames = 1;
  const long long now = SunCalendarSeconds(year, month, day, hour, minute, second);
  const long long end = SunCalendarSeconds(year_end, month_end, day_end, hour_end, minute_end, second_end);
  time_step = static_cast<std::int32_t>((end - now) / frames);
}

void SunLightSettings::AdvanceTimeLine() {
  const long long now = SunCalendarSeconds(year, month, day, hour, minute, second) + time_step;
  SunCalendarDate(now, year, month, day, hour, minute, second);
}

std::int16_t SunLightSettings::Save(ModelStream* stream, short mode) const {
  ModelWriteShort(stream, mode, kSunLightSettingsRecordVersion);
  ModelWriteChar(stream, mode, is_on ? 1 : 0);
  ModelWriteULong(stream, mode, city);
  ModelWriteDouble(stream, mode, latitude);
  ModelWriteDouble(stream, mode, longitude);
  ModelWriteChar(stream, mode, draw_compass ? 1 : 0);
  north.Write(stream, mode);
  up.Write(stream, mode);
  Write32(stream, mode, {year, month, day, hour, minute, second, time_zone});
  ModelWriteChar(stream, mode, use_scene_lights ? 1 : 0);
  Write32(stream, mode, {year_start, month_start, day_start, hour_start, minute_start, second_start});
  ModelWriteChar(stream, mode, use_time_line ? 1 : 0);
  Write32(stream, mode, {year_end, month_end, day_end, hour_end, minute_end, second_end});
  ModelWriteChar(stream, mode, automatic_sun_color ? 1 : 0);
  custom_sun_color.Write(stream, mode);
  ModelWriteChar(stream, mode, by_color ? 1 : 0);
  ModelWriteShort(stream, mode, temperature);
  ModelWriteStdString(stream, mode, str_preset);
  ModelWriteChar(stream, mode, automatic_intensity ? 1 : 0);
  ModelWriteDouble(stream, mode, intensity);
  ModelWriteShort(stream, mode, intensity_units);
  ModelWriteChar(stream, mode, use_sky_type ? 1 : 0);
  for (double v : {cloudiness, pressure, alpha, aod}) ModelWriteDouble(stream, mode, v);
  return 1;
}

std::int16_t SunLightSettings::Load(ModelStream* stream, short mode) {
  const std::int16_t version = ModelReadShort(stream, mode);
  is_on = Flag(stream, mode) ? 1 : 0;
  MenuCheckItem(kSunLightSettingsRenderMenuId, kSunMenuItem, is_on != 0);
  city = ModelReadULong(stream, mode);
  latitude = ModelReadDouble(stream, mode);
  longitude = ModelReadDouble(stream, mode);
  draw_compass = Flag(stream, mode) ? 1 : 0;
  north.Read(stream, mode);
  up.Read(stream, mode);
  Read32(stream, mode, {&year, &month, &day, &hour, &minute, &second, &time_zone});
  use_scene_lights = Flag(stream, mode);
  Read32(stream, mode, {&year_start, &month_start, &day_start, &hour_start, &minute_start, &second_start});
  use_time_line = Flag(stream, mode);
  Read32(stream, mode, {&year_end, &month_end, &day_end, &hour_end, &minute_end, &second_end});
  if (version >= 2) {
    automatic_sun_color = Flag(stream, mode);
    custom_sun_color.Read(stream, mode);
  }
  if (version >= 3) {
    by_color = Flag(stream, mode);
    temperature = ModelReadShort(stream, mode);
    ModelReadStdString(stream, mode, str_preset);
    automatic_intensity = Flag(stream, mode);
    intensity = ModelReadDouble(stream, mode);
    intensity_units = ModelReadShort(stream, mode);
    use_sky_type = Flag(stream, mode);
    for (double* v : {&cloudiness, &pressure, &alpha, &aod}) *v = ModelReadDouble(stream, mode);
  }
  return ModelReadPastEnd(stream, mode) ? 0 : 1;
}
