#pragma once
// What the sun light dialogs check and compute on the values they edit: the
// bounds, real calendar dates, the clock of the machine, the colour the kit
// gives the sun, the model's orientation and the cities file.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "math/RGBColor.h"
#include "math/pt3d.h"

class SunLightSettings;

// One range of zones for every place: the earth's zones run from 12 hours
// behind universal time to 14 ahead.
constexpr std::int32_t kSunLeastZone = -12, kSunMostZone = 14;
constexpr std::int32_t kSunLeastYear = 1, kSunMostYear = 9999;
constexpr std::int32_t kSunLeastTemperature = 150, kSunMostTemperature = 20000;
constexpr std::size_t kSunMostCityName = 63;

bool SunDateIsReal(std::int32_t year, std::int32_t month, std::int32_t day);
bool SunTimeIsReal(std::int32_t hour, std::int32_t minute, std::int32_t second);
bool SunPlaceIsValid(double latitude, double longitude, std::int32_t zone);

// Every bounded value of the settings inside its bounds; the end date and
// time too (a real date no earlier than the start) when withEnd.
bool SunLightValuesValid(const SunLightSettings& sun, bool withEnd);

struct SunClock {
  std::int32_t year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::int32_t zone = 0;  // the machine's offset from universal time, rounded to whole hours
};
SunClock SunClockAt(std::time_t moment);

// The colour of the sun that the kit computes for the place, date and time;
// false, the colour black, when they do not make a moment the kit takes.
bool SunComputedColour(const SunLightSettings& sun, RGBColor* colour);
// The sun's altitude above the horizon in degrees for the place, date and
// time; false (altitude 0) when they do not make a moment the kit takes.
bool SunAltitude(const SunLightSettings& sun, double* altitude);
// A real moment at which the sun stands at or below the horizon: it gives
// no light then.
bool SunBelowHorizon(const SunLightSettings& sun);
RGBColor SunTemperatureColour(std::int32_t kelvin);

// The kelvins of the temperature presets 1 to 11 (0 keeps the value).
constexpr std::int32_t kSunPresetKelvin[12] = {0, 1700, 1850, 2800, 3350, 3400, 4100, 5000, 5500, 6420, 6500, 9300};

// The orientation: north and east must be perpendicular (to round-off) and
// neither of length 0; up is east x north.
bool SunOrientationValid(const Pt3D& north, const Pt3D& east);
// East for the stored north and up, (0, 0, 0) when they are not perpendicular.
Pt3D SunEastFromUp(const Pt3D& north, const Pt3D& up);
Pt3D SunUpFromOrientation(const Pt3D& north, const Pt3D& east);

// The cities file: one section per city with "Latitude", "Longitude" and
// "TimeZone".
struct SunCity {
  std::string name;
  double latitude = 0, longitude = 0;
  std::int32_t zone = 0;
};
// A name the file can hold as a section: not empty, no brackets or control
// characters, not padded with spaces, at most kSunMostCityName bytes.
bool SunCityNameAcceptable(const std::string& name);
std::vector<std::string> SunCityNames(const std::string& path);
// False, the values 0, when the file has no such city.
bool SunLoadCity(const std::string& path, const std::string& name, SunCity* city);
// Adds the city, or replaces one of the same name in any letter case, and
// sorts the cities by name; false for a name or values out of bounds.
bool SunAddCity(const std::string& path, const SunCity& city);
bool SunDeleteCity(const std::string& path, const std::string& name);
// The list position (0 "Custom", cities from 1) for a stored position and
// place: the stored one while its city still has the stored place, else the
// first city that has it, else 0.
std::uint32_t SunResolveCity(const std::string& path, std::uint32_t stored, double latitude, double longitude,
                             std::int32_t zone);
