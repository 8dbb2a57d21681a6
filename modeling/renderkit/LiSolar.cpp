/*
 * Turns a calendar date into the sun's place in the sky and estimates clear-sky light on level
 * ground. LiJulianDay gives the time scale that sidereal time and the equatorial coordinates both
 * read; LiSolarHorizontal joins these two into an hour angle and from it gets altitude and
 * azimuth. The irradiance needs just an altitude and a day number. Nothing is kept between calls,
 * and output pointers are written unchecked, so callers must pass valid ones.
 */
#include "renderkit/LiSolar.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

double Wrap360(double a) {
  // fmod keeps the sign of its argument, so -30 stays -30 and needs the turn added to become 330.
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

}  // namespace

double LiJulianDay(int year, int month, double day) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day
  // last. For 2000 January 1.5: year 1999, month 13, b = -13, and 2452653 + 428 + 1.5 - 13 -
  // 1524.5 = 2451545.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double LiGreenwichSiderealTime(double julianDay) {
  const double t = (julianDay - 2451545.0) / 36525.0;
  return Wrap360(280.46061837 + 360.98564736629 * (julianDay - 2451545.0) + 0.000387933 * t * t -
                 t * t * t / 38710000.0);
}

void LiSolarEquatorial(double julianDay, double* rightAscension, double* declination) {
  const double t = (julianDay - 2451545.0) / 36525.0;
  const double l0 = Wrap360(280.46646 + 36000.76983 * t + 0.0003032 * t * t);
  const double m = Wrap360(357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kRad;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  // Shared by the longitude and the obliquity below, so that both carry the same nutation term.
  const double omega = (125.04 - 1934.136 * t) * kRad;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kRad;
  const double epsilon0 = 23.0 + 26.0 / 60.0 + (21.448 - 46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t) / 3600.0;
  const double epsilon = (epsilon0 + 0.00256 * std::cos(omega)) * kRad;
  *rightAscension = Wrap360(std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / kRad);
  *declination = std::asin(std::sin(epsilon) * std::sin(lambda)) / kRad;
}

void LiSolarHorizontal(double julianDay, double latitude, double longitude, double* altitude, double* azimuth) {
  double ra = 0, dec = 0;
  LiSolarEquatorial(julianDay, &ra, &dec);
  // Left unwrapped, since it only enters sines and cosines.
  const double h = (LiGreenwichSiderealTime(julianDay) + longitude - ra) * kRad;  // local hour angle
  const double phi = latitude * kRad, delta = dec * kRad;
  *altitude = std::asin(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h)) / kRad;
  // Meeus counts the azimuth from the south, westward.
  const double fromSouth = std::atan2(std::sin(h), std::cos(h) * std::sin(phi) - std::tan(delta) * std::cos(phi));
  *azimuth = Wrap360(fromSouth / kRad + 180.0);
}

int LiDayOfYear(int year, int month, int day) {
  // Day 0 of January is the day before the 1st, so January 1 gives 1 and December 31 of a leap
  // year 366.
  return static_cast<int>(LiJulianDay(year, month, day) - LiJulianDay(year, 1, 0));
}

double LiClearSkyIrradiance(double altitude, int dayOfYear, double linkeTurbidity) {
  // Written as a negation so that NaN also gives 0.
  if (!(altitude > 0)) return 0;
  const double zenith = 90.0 - altitude;
  const double airMass = 1.0 / (std::cos(zenith * kRad) + 0.50572 * std::pow(96.07995 - zenith, -1.6364));
  const double extraterrestrial = 1367.0 * (1.0 + 0.033 * std::cos(2.0 * kPi * dayOfYear / 365.0));
  // The coefficients at site altitude 0.
  const double cg1 = 0.868, cg2 = 0.0387, fh1 = 1.0, fh2 = 1.0;
  const double ghi = cg1 * extraterrestrial * std::cos(zenith * kRad) *
                     std::exp(-cg2 * airMass * (fh1 + fh2 * (linkeTurbidity - 1.0))) *
                     std::exp(0.01 * std::pow(airMass, 1.8));
  return ghi > 0 ? ghi : 0;
}
