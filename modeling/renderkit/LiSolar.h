#pragma once
// The sun's place after the low-accuracy method of J. Meeus, "Astronomical
// Algorithms" (2nd ed., 1998): chapter 7 (Julian day), 12 (sidereal time),
// 13 (horizontal coordinates) and 25 (solar coordinates, about 0.01 degree).
// Angles in degrees; the difference between dynamical and universal time
// (about a minute) is neglected.

// Julian day of a Gregorian calendar date; day may carry a fraction.
double LiJulianDay(int year, int month, double day);
// Mean sidereal time at Greenwich.
double LiGreenwichSiderealTime(double julianDay);
// Apparent right ascension and declination of the sun.
void LiSolarEquatorial(double julianDay, double* rightAscension, double* declination);
// Altitude and azimuth (from north through east) at a place, latitude north
// and longitude east positive.
void LiSolarHorizontal(double julianDay, double latitude, double longitude, double* altitude, double* azimuth);

// Clear-sky global horizontal irradiance in W/m2 after P. Ineichen and
// R. Perez, "A new airmass independent formulation for the Linke turbidity
// coefficient", Solar Energy 73 (2002) 151-157, with the relative air mass
// of F. Kasten and A. T. Young, Applied Optics 28 (1989) 4735-4738, at sea
// level. 0 with the sun below the horizon.
double LiClearSkyIrradiance(double altitude, int dayOfYear, double linkeTurbidity);
int LiDayOfYear(int year, int month, int day);
