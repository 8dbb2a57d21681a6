// The sun's place against the worked examples of the published method
// (J. Meeus, "Astronomical Algorithms", 2nd ed.), and through the facade.
#include <gtest/gtest.h>

#include <cmath>

#include "renderkit/LiKit.h"
#include "renderkit/LiSolar.h"

namespace {

TEST(LiSolar, WorkedExamplesOfTheMethod) {
  // Example 7.a: 1957 October 4.81 is JD 2436116.31; the epoch J2000.0,
  // 2000 January 1.5, is JD 2451545.0.
  EXPECT_NEAR(LiJulianDay(1957, 10, 4.81), 2436116.31, 1e-6);
  EXPECT_NEAR(LiJulianDay(2000, 1, 1.5), 2451545.0, 1e-9);
  // Example 12.a: 1987 April 10, 0h UT: 13h 10m 46.3668s.
  EXPECT_NEAR(LiGreenwichSiderealTime(2446895.5), (13 + 10 / 60.0 + 46.3668 / 3600.0) * 15.0, 1e-5);
  // Example 25.a: 1992 October 13.0: right ascension 198.38083, declination -7.78507.
  double ra = 0, dec = 0;
  LiSolarEquatorial(2448908.5, &ra, &dec);
  EXPECT_NEAR(ra, 198.38083, 2e-4);
  EXPECT_NEAR(dec, -7.78507, 2e-4);
}

TEST(LiSolar, SunPositionThroughTheFacade) {
  LiTimeDate date = LiTimeDateCreate();
  ASSERT_EQ(LiTimeDateSetDate(date, 13, 10, 1992), LI_OK);
  // Expected places from example 25.a's coordinates with example 12's sidereal time.
  const double dec = -7.78507 * M_PI / 180;
  const struct {
    int hour, zone;
    double latitude, longitude;
  } cases[] = {{0, 0, 0, 0}, {0, 0, 48.8, 2.3}, {2, 2, 48.8, 2.3}, {0, 0, -33.9, 151.2}};
  for (const auto& c : cases) {
    ASSERT_EQ(LiTimeDateSetTime(date, c.hour, 0, 0, c.zone), LI_OK);
    double altitude = 0, azimuth = 0;
    ASSERT_EQ(LiSunPosition(c.latitude, c.longitude, date, &altitude, &azimuth), LI_OK);
    const double h = (LiGreenwichSiderealTime(2448908.5) + c.longitude - 198.38083) * M_PI / 180;
    const double phi = c.latitude * M_PI / 180;
    const double expected =
        std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h)) * 180 / M_PI;
    EXPECT_NEAR(altitude, expected, 0.01) << c.latitude << " " << c.longitude;
    EXPECT_GE(azimuth, 0);
    EXPECT_LT(azimuth, 360);
  }
  // Near local noon in the north the sun stands in the south, at about 90 - latitude + declination.
  ASSERT_EQ(LiTimeDateSetDate(date, 21, 6, 2024), LI_OK);
  ASSERT_EQ(LiTimeDateSetTime(date, 12, 2, 0, 0), LI_OK);
  double altitude = 0, azimuth = 0;
  ASSERT_EQ(LiSunPosition(51.48, 0, date, &altitude, &azimuth), LI_OK);
  EXPECT_NEAR(azimuth, 180, 1.0);
  EXPECT_NEAR(altitude, 90 - 51.48 + 23.44, 0.1);
  EXPECT_EQ(LiSunPosition(91, 0, date, &altitude, &azimuth), LI_ERR_RANGE);
  EXPECT_EQ(LiSunPosition(NAN, 0, date, &altitude, &azimuth), LI_ERR_RANGE);
  LiTimeDateDestroy(date);
  EXPECT_EQ(LiSunPosition(0, 0, date, &altitude, &azimuth), LI_ERR_HANDLE);
}

// The clear sky against another published model of it: B. Haurwitz's
// 1098 cos z exp(-0.057 / cos z) W/m2 (1945), for an average sky.
TEST(LiSolar, ClearSkyIntensity) {
  LiTimeDate date = LiTimeDateCreate();
  LiSkyType sky = LiSkyTypeCreate();
  ASSERT_EQ(LiTimeDateSetDate(date, 21, 3, 2024), LI_OK);
  double last = -1;
  for (double altitude : {5.0, 15.0, 30.0, 45.0, 60.0, 90.0}) {
    double intensity = 0;
    ASSERT_EQ(LiSunIntensity(altitude, date, nullptr, kLiIntensityWattsPerSquareMetre, &intensity), LI_OK);
    const double cz = std::sin(altitude * M_PI / 180);
    const double haurwitz = 1098 * cz * std::exp(-0.057 / cz);
    EXPECT_NEAR(intensity, haurwitz, 0.12 * haurwitz + 10) << altitude;
    EXPECT_GT(intensity, last) << altitude;
    last = intensity;
  }
  double below = -1, clear = 0, hazy = 0;
  EXPECT_EQ(LiSunIntensity(-3, date, nullptr, 0, &below), LI_OK);
  EXPECT_EQ(below, 0);
  LiValue t;
  t.type = LI_TYPE_SFLOAT;
  t.f = 2;
  ASSERT_EQ(LiSkyTypeSetArg(sky, 1, &t), LI_OK);
  ASSERT_EQ(LiSunIntensity(45, date, sky, 0, &clear), LI_OK);
  t.f = 6;
  ASSERT_EQ(LiSkyTypeSetArg(sky, 1, &t), LI_OK);
  ASSERT_EQ(LiSunIntensity(45, date, sky, 0, &hazy), LI_OK);
  EXPECT_GT(clear, hazy);
  LiSkyTypeDestroy(sky);
  EXPECT_EQ(LiSunIntensity(45, date, sky, 0, &clear), LI_ERR_HANDLE);
  LiTimeDateDestroy(date);
}

}  // namespace
