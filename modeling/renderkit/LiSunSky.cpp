// Dates for the sun, sky types, and the sun's place and clear-sky
// intensity (LiSolar.h).
#include <cmath>

#include "renderkit/LiKit.h"
#include "renderkit/LiRegistry.h"
#include "renderkit/LiSolar.h"

namespace {

// Local clock time, zoneHours ahead of universal time. The setters check each field before storing
// it, so the readers below use the fields without further checks.
struct TimeDateObject {
  std::int32_t day = 21, month = 6, year = 2000;
  std::int32_t hour = 12, minute = 0, second = 0, zoneHours = 0;
};

struct SkyObject {
  float args[4] = {0, 0, 0, 0};  // 1 Linke turbidity (below 1: the default); 2 to 4 kept for the sky's look
};

// Built on the first call and shared by every later one, so the registry exists even if a caller
// runs during static initialisation.
LiRegistry<LiTimeDateTag, TimeDateObject>& Dates() {
  static LiRegistry<LiTimeDateTag, TimeDateObject> r;
  return r;
}
LiRegistry<LiSkyTypeTag, SkyObject>& Skies() {
  static LiRegistry<LiSkyTypeTag, SkyObject> r;
  return r;
}

bool LeapYear(std::int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table unchecked and must already be 1 to 12.
std::int32_t DaysInMonth(std::int32_t month, std::int32_t year) {
  static const std::int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

LiTimeDate LiTimeDateCreate() { return Dates().Add(std::make_unique<TimeDateObject>()); }

LiStatus LiTimeDateSetDate(LiTimeDate date, std::int32_t day, std::int32_t month, std::int32_t year) {
  TimeDateObject* d = Dates().Find(date);
  if (!d) return LI_ERR_HANDLE;
  // The month is tested before DaysInMonth reads its table, so the order matters. 29 February
  // passes for 2000 but not for 1900. A refused date leaves the old one whole, as nothing is
  // stored until all three values pass.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
    return LI_ERR_RANGE;
  d->day = day;
  d->month = month;
  d->year = year;
  return LI_OK;
}

LiStatus LiTimeDateSetTime(LiTimeDate date, std::int32_t hour, std::int32_t minute, std::int32_t second,
                           std::int32_t zoneHours) {
  TimeDateObject* d = Dates().Find(date);
  if (!d) return LI_ERR_HANDLE;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || zoneHours < -14 ||
      zoneHours > 14)
    return LI_ERR_RANGE;
  d->hour = hour;
  d->minute = minute;
  d->second = second;
  d->zoneHours = zoneHours;
  return LI_OK;
}

LiStatus LiTimeDateDestroy(LiTimeDate date) { return Dates().Remove(date) ? LI_OK : LI_ERR_HANDLE; }

LiStatus LiSunPosition(double latitude, double longitude, LiTimeDate date, double* altitude, double* azimuth) {
  if (!Dates().Find(date)) return LI_ERR_HANDLE;
  if (!altitude || !azimuth || !std::isfinite(latitude) || !std::isfinite(longitude) || latitude < -90 ||
      latitude > 90 || longitude < -360 || longitude > 360)
    return LI_ERR_RANGE;
  const TimeDateObject* d = Dates().Find(date);
  // May fall below 0 or pass 24: 01:00 in zone 3 gives -2. The Julian day is linear in its day
  // argument, so on 1 March the day becomes 1 - 2/24, about 0.917, which lands on the last day of
  // February without any calendar carry.
  const double hours = d->hour - d->zoneHours + d->minute / 60.0 + d->second / 3600.0;
  LiSolarHorizontal(LiJulianDay(d->year, d->month, d->day + hours / 24.0), latitude, longitude, altitude, azimuth);
  return LI_OK;
}

LiSkyType LiSkyTypeCreate() { return Skies().Add(std::make_unique<SkyObject>()); }

LiStatus LiSkyTypeSetArg(LiSkyType sky, std::int32_t which, const LiValue* value) {
  SkyObject* s = Skies().Find(sky);
  if (!s) return LI_ERR_HANDLE;
  // Arguments count from 1, while the array counts from 0.
  if (which < 1 || which > 4) return LI_ERR_NAME;
  // The type is checked before the float member is read.
  if (!value || value->type != LI_TYPE_SFLOAT) return LI_ERR_TYPE;
  // Values from 0 to below 1 are accepted even for the turbidity, where LiSunIntensity takes them
  // as a request for the default.
  if (!std::isfinite(value->f) || value->f < 0) return LI_ERR_RANGE;
  s->args[which - 1] = value->f;
  return LI_OK;
}

LiStatus LiSunIntensity(double altitude, LiTimeDate date, LiSkyType sky, std::int32_t units, double* intensity) {
  // The sky is optional: a null one passes, but a handle that is not in the registry is refused.
  if (!Dates().Find(date) || (sky && !Skies().Find(sky))) return LI_ERR_HANDLE;
  if (!intensity || !std::isfinite(altitude) || altitude > 90 || units != kLiIntensityWattsPerSquareMetre)
    return LI_ERR_RANGE;
  const TimeDateObject* d = Dates().Find(date);
  const SkyObject* s = Skies().Find(sky);
  // A stored 0.5 gives the default, 1.0 is used as it is.
  const double turbidity = s && s->args[0] >= 1.0f ? s->args[0] : kLiDefaultTurbidity;
  *intensity = LiClearSkyIrradiance(altitude, LiDayOfYear(d->year, d->month, d->day), turbidity);
  // The date supplies only its day of the year; its clock time plays no part, so the altitude must
  // already belong to the wanted hour, as LiSunPosition returns it.
  return LI_OK;
}

LiStatus LiSkyTypeDestroy(LiSkyType sky) { return Skies().Remove(sky) ? LI_OK : LI_ERR_HANDLE; }

// Dates and sky types still registered, added together; each create raises the sum until the
// matching destroy.
std::int32_t LiSunSkyObjectCount() { return static_cast<std::int32_t>(Dates().Size() + Skies().Size()); }
