#include "rurarivadev/SunLightForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "base/IniFile.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/SunLightSettings.h"

namespace {

bool Leap(std::int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Pt3D Cross(const Pt3D& a, const Pt3D& b) {
  return Pt3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
double Length(const Pt3D& a) { return std::sqrt(Dot(a, a)); }
bool Perpendicular(const Pt3D& a, const Pt3D& b) {
  return std::fabs(Dot(a, b)) <= 1e-9 * Length(a) * Length(b);
}

RGBColor Bytes(const float c[3]) {
  RGBColor out;
  out.SetFromDoubles(c[0], c[1], c[2]);
  return out;
}

bool SamePlace(const SunCity& c, double latitude, double longitude, std::int32_t zone) {
  return std::fabs(c.latitude - latitude) <= 1e-9 && std::fabs(c.longitude - longitude) <= 1e-9 && c.zone == zone;
}

}  // namespace

bool SunDateIsReal(std::int32_t year, std::int32_t month, std::int32_t day) {
  static const std::int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < kSunLeastYear || year > kSunMostYear || month < 1 || month > 12 || day < 1) return false;
  return day <= (month == 2 && Leap(year) ? 29 : days[month - 1]);
}

bool SunTimeIsReal(std::int32_t hour, std::int32_t minute, std::int32_t second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool SunPlaceIsValid(double latitude, double longitude, std::int32_t zone) {
  return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180 && zone >= kSunLeastZone &&
         zone <= kSunMostZone;
}

bool SunLightValuesValid(const SunLightSettings& s, bool withEnd) {
  if (!SunPlaceIsValid(s.latitude, s.longitude, s.time_zone) || !SunDateIsReal(s.year, s.month, s.day) ||
      !SunTimeIsReal(s.hour, s.minute, s.second))
    return false;
  if (s.temperature < kSunLeastTemperature || s.temperature > kSunMostTemperature) return false;
  if (!(s.intensity >= 0) || !std::isfinite(s.intensity)) return false;
  if (!(s.cloudiness >= 0 && s.cloudiness < 1) || !(s.pressure >= 0 && s.pressure <= 2500) ||
      !(s.alpha >= 0 && s.alpha <= 2) || !(s.aod >= 0 && s.aod <= 1))
    return false;
  if (!withEnd) return true;
  if (!SunDateIsReal(s.year_end, s.month_end, s.day_end) || !SunTimeIsReal(s.hour_end, s.minute_end, s.second_end))
    return false;
  return SunCalendarSeconds(s.year_end, s.month_end, s.day_end, s.hour_end, s.minute_end, s.second_end) >=
         SunCalendarSeconds(s.year, s.month, s.day, s.hour, s.minute, s.second);
}

SunClock SunClockAt(std::time_t moment) {
  SunClock c;
  std::tm local{};
  if (!localtime_r(&moment, &local)) return c;
  c.year = local.tm_year + 1900;
  c.month = local.tm_mon + 1;
  c.day = local.tm_mday;
  c.hour = local.tm_hour;
  c.minute = local.tm_min;
  c.second = std::min(local.tm_sec, 59);
  c.zone = static_cast<std::int32_t>(std::lround(static_cast<double>(local.tm_gmtoff) / 3600.0));
  c.zone = std::clamp(c.zone, kSunLeastZone, kSunMostZone);
  return c;
}

namespace {

// The sun's altitude for the place and moment, with the kit's date object
// of that moment (the caller destroys it); false when they make no moment.
bool AltitudeAt(const SunLightSettings& s, LiTimeDate date, double* altitude) {
  double azimuth = 0;
  return SunPlaceIsValid(s.latitude, s.longitude, s.time_zone) &&
         LiTimeDateSetDate(date, s.day, s.month, s.year) == LI_OK &&
         LiTimeDateSetTime(date, s.hour, s.minute, s.second, s.time_zone) == LI_OK &&
         LiSunPosition(s.latitude, s.longitude, date, altitude, &azimuth) == LI_OK;
}

}  // namespace

bool SunAltitude(const SunLightSettings& s, double* altitude) {
  *altitude = 0;
  LiTimeDate date = LiTimeDateCreate();
  const bool ok = AltitudeAt(s, date, altitude);
  LiTimeDateDestroy(date);
  return ok;
}

bool SunBelowHorizon(const SunLightSettings& s) {
  double altitude = 0;
  return SunAltitude(s, &altitude) && !(altitude > 0);
}

bool SunComputedColour(const SunLightSettings& s, RGBColor* colour) {
  *colour = RGBColor{0, 0, 0};
  if (!SunPlaceIsValid(s.latitude, s.longitude, s.time_zone)) return false;
  LiTimeDate date = LiTimeDateCreate();
  double altitude = 0, intensity = 0;
  bool ok = AltitudeAt(s, date, &altitude);
  // The kit's one intensity unit stands for the automatic one.
  ok = ok && LiSunIntensity(altitude, date, nullptr, kLiIntensityWattsPerSquareMetre, &intensity) == LI_OK;
  LiTimeDateDestroy(date);
  float rgb[3] = {0, 0, 0};
  ok = ok && LiSunColour(altitude, rgb) == LI_OK;
  if (ok) *colour = Bytes(rgb);
  return ok;
}

RGBColor SunTemperatureColour(std::int32_t kelvin) {
  float rgb[3] = {0, 0, 0};
  LiTemperatureColour(std::clamp(kelvin, kSunLeastTemperature, kSunMostTemperature), rgb);
  return Bytes(rgb);
}

bool SunOrientationValid(const Pt3D& north, const Pt3D& east) {
  const double n = Length(north), e = Length(east);
  return std::isfinite(n) && std::isfinite(e) && n > 0 && e > 0 && Perpendicular(north, east);
}

Pt3D SunEastFromUp(const Pt3D& north, const Pt3D& up) {
  if (!SunOrientationValid(north, up)) return Pt3D(0, 0, 0);
  return Cross(north, up);
}

Pt3D SunUpFromOrientation(const Pt3D& north, const Pt3D& east) {
  return SunOrientationValid(north, east) ? Cross(east, north) : Pt3D(0, 0, 1);
}

bool SunCityNameAcceptable(const std::string& name) {
  if (name.empty() || name.size() > kSunMostCityName || name.front() == ' ' || name.back() == ' ') return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return u < 0x20 || u == 0x7F || ch == '[' || ch == ']' || ch == '=' || ch == ';';
  });
}

std::vector<std::string> SunCityNames(const std::string& path) {
  std::vector<std::string> names;
  IniFile file(path, false);
  file.GetSectionNames(names);
  return names;
}

bool SunLoadCity(const std::string& path, const std::string& name, SunCity* city) {
  *city = SunCity{name};
  IniFile file(path, false);
  if (name.empty() || !file.HasSection(name.c_str())) return false;
  const double latitude = file.GetDFLOAT(name.c_str(), "Latitude", 0.0);
  const double longitude = file.GetDFLOAT(name.c_str(), "Longitude", 0.0);
  city->latitude = std::isfinite(latitude) ? latitude : 0.0;
  city->longitude = std::isfinite(longitude) ? longitude : 0.0;
  city->zone = file.GetINT32(name.c_str(), "TimeZone", std::int32_t{0});
  return true;
}

bool SunAddCity(const std::string& path, const SunCity& city) {
  if (!SunCityNameAcceptable(city.name) || !SunPlaceIsValid(city.latitude, city.longitude, city.zone)) return false;
  IniFile file(path);
  // The shortest text that reads back as the same number: a typed 59.9
  // stays "59.9" in the file the user may read, as the shipped cities are.
  const auto shortest = [](double value) {
    char text[32] = {};
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    return std::string(text, written.ec == std::errc() ? written.ptr : text);
  };
  file.SetString(city.name.c_str(), "Latitude", shortest(city.latitude).c_str());
  file.SetString(city.name.c_str(), "Longitude", shortest(city.longitude).c_str());
  file.SetINT32(city.name.c_str(), "TimeZone", city.zone);
  file.SortSections(true);
  return true;
}

bool SunDeleteCity(const std::string& path, const std::string& name) {
  IniFile file(path);
  if (name.empty() || !file.HasSection(name.c_str())) return false;
  file.DeleteSection(name.c_str());
  return true;
}

std::uint32_t SunResolveCity(const std::string& path, std::uint32_t stored, double latitude, double longitude,
                             std::int32_t zone) {
  if (stored == 0) return 0;
  const std::vector<std::string> names = SunCityNames(path);
  SunCity city;
  if (stored <= names.size() && SunLoadCity(path, names[stored - 1], &city) &&
      SamePlace(city, latitude, longitude, zone))
    return stored;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SunLoadCity(path, names[i], &city) && SamePlace(city, latitude, longitude, zone))
      return static_cast<std::uint32_t>(i + 1);
  return 0;
}
