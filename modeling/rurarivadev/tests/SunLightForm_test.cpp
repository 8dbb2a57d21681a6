// The checks and computations behind the sun light dialogs.
#include "rurarivadev/SunLightForm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/IniFile.h"
#include "renderkit/LiRegistry.h"
#include "rurarivadev/SunLightSettings.h"

namespace {

SunLightSettings ValidSun() {
  SunLightSettings s;
  s.year = 2024, s.month = 6, s.day = 21, s.hour = 12;
  s.latitude = 48, s.longitude = 11, s.time_zone = 2;
  return s;
}

TEST(SunLightFormValues, BoundsAndRealDates) {
  struct Case {
    const char* what;
    void (*change)(SunLightSettings&);
    bool valid;
  } const cases[] = {
      {"as made", [](SunLightSettings&) {}, true},
      {"day 0", [](SunLightSettings& s) { s.day = 0; }, false},
      {"day 32", [](SunLightSettings& s) { s.day = 32; }, false},
      {"29 February 2023", [](SunLightSettings& s) { s.year = 2023, s.month = 2, s.day = 29; }, false},
      {"29 February 2024", [](SunLightSettings& s) { s.year = 2024, s.month = 2, s.day = 29; }, true},
      {"31 April", [](SunLightSettings& s) { s.month = 4, s.day = 31; }, false},
      {"hour 24", [](SunLightSettings& s) { s.hour = 24; }, false},
      {"second 60", [](SunLightSettings& s) { s.second = 60; }, false},
      {"latitude 90.5", [](SunLightSettings& s) { s.latitude = 90.5; }, false},
      {"latitude -90.5", [](SunLightSettings& s) { s.latitude = -90.5; }, false},
      {"latitude -90", [](SunLightSettings& s) { s.latitude = -90; }, true},
      {"zone +14", [](SunLightSettings& s) { s.time_zone = 14; }, true},
      {"zone -12", [](SunLightSettings& s) { s.time_zone = -12; }, true},
      {"zone -13", [](SunLightSettings& s) { s.time_zone = -13; }, false},
      {"zone +15", [](SunLightSettings& s) { s.time_zone = 15; }, false},
      {"temperature 149", [](SunLightSettings& s) { s.temperature = 149; }, false},
      {"temperature 150", [](SunLightSettings& s) { s.temperature = 150; }, true},
      {"temperature 20001", [](SunLightSettings& s) { s.temperature = 20001; }, false},
      {"negative intensity", [](SunLightSettings& s) { s.intensity = -0.1; }, false},
      {"sky 1", [](SunLightSettings& s) { s.cloudiness = 1; }, false},
      {"sky 0.999", [](SunLightSettings& s) { s.cloudiness = 0.999; }, true},
      {"pressure 2500", [](SunLightSettings& s) { s.pressure = 2500; }, true},
      {"alpha 2.1", [](SunLightSettings& s) { s.alpha = 2.1; }, false},
      {"year 0", [](SunLightSettings& s) { s.year = 0; }, false},
  };
  for (const Case& c : cases) {
    SunLightSettings s = ValidSun();
    c.change(s);
    EXPECT_EQ(SunLightValuesValid(s, false), c.valid) << c.what;
  }
}

TEST(SunLightFormValues, TheEndIsARealDateNoEarlierThanTheStart) {
  struct Case {
    std::int32_t year, month, day, hour;
    bool valid;
  } const cases[] = {
      {2024, 6, 21, 12, true},  // the start itself
      {2024, 6, 21, 11, false},  // before the start
      {2024, 6, 31, 12, false},  // no 31 June
      {2025, 2, 28, 23, true},
  };
  for (const Case& c : cases) {
    SunLightSettings s = ValidSun();
    s.year_end = c.year, s.month_end = c.month, s.day_end = c.day, s.hour_end = c.hour;
    EXPECT_EQ(SunLightValuesValid(s, true), c.valid) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    EXPECT_TRUE(SunLightValuesValid(s, false)) << "the end counts only when used";
  }
}

// The clock's zone is the offset of that moment, rounded, whatever the two
// clock hours are.
TEST(SunLightFormClock, ZoneFromTheOffsetOfTheMoment) {
  const char* old = std::getenv("TZ");
  const std::string kept = old ? old : "";
  struct Case {
    const char* tz;
    std::int32_t zone, hour;
  } const cases[] = {
      {"XXX-13", 13, 7},       // 13 ahead: 18:00 universal is 07:00 the next day
      {"XXX+3:30", -4, 14},     // 3:30 behind, rounded away from zero
      {"XXX-5:45", 6, 23},     // 5:45 ahead
      {"UTC0", 0, 18},
  };
  const std::time_t moment = 1718992800;  // 2024-06-21 18:00:00 universal
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    tzset();
    const SunClock now = SunClockAt(moment);
    EXPECT_EQ(now.zone, c.zone) << c.tz;
    EXPECT_EQ(now.hour, c.hour) << c.tz;
    EXPECT_TRUE(SunDateIsReal(now.year, now.month, now.day));
  }
  if (old)
    setenv("TZ", kept.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(SunLightFormColour, FollowsTheHourAndIsBlackAtNight) {
  SunLightSettings s = ValidSun();
  RGBColor noon, evening, night;
  const std::int32_t objects = LiSunSkyObjectCount();
  ASSERT_TRUE(SunComputedColour(s, &noon));
  s.hour = 20;
  ASSERT_TRUE(SunComputedColour(s, &evening));
  s.hour = 0;
  ASSERT_TRUE(SunComputedColour(s, &night));
  EXPECT_GT(noon.b, evening.b) << "the low sun is redder";
  EXPECT_EQ(noon.r, 255);
  EXPECT_EQ(night.r + night.g + night.b, 0);
  s.day = 31, s.month = 2;
  EXPECT_FALSE(SunComputedColour(s, &night)) << "no colour for a date that does not exist";
  EXPECT_EQ(LiSunSkyObjectCount(), objects) << "every keystroke's date object is released";
  const RGBColor warm = SunTemperatureColour(1700), cold = SunTemperatureColour(20000);
  EXPECT_GT(warm.r, warm.b);
  EXPECT_GT(cold.b, cold.r);
}

TEST(SunLightFormOrientation, UpIsEastCrossNorth) {
  struct Case {
    Pt3D north, east;
    bool valid;
    Pt3D up;
  } const cases[] = {
      {{0, 1, 0}, {1, 0, 0}, true, {0, 0, 1}},
      {{1, 0, 0}, {0, -1, 0}, true, {0, 0, 1}},
      {{0, 1, 0}, {-1, 0, 0}, true, {0, 0, -1}},
      {{0, 2, 0}, {3, 0, 0}, true, {0, 0, 6}},
      {{0, 1, 0}, {1, 0.001, 0}, false, {0, 0, 1}},
      {{0, 1e-3, 0}, {1e3, 1e-12, 0}, true, {0, 0, 1}},  // round-off at any length
      {{0, 0, 0}, {1, 0, 0}, false, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SunOrientationValid(c.north, c.east), c.valid) << c.east.x << " " << c.east.y;
    const Pt3D up = SunUpFromOrientation(c.north, c.east);
    EXPECT_NEAR(up.x, c.up.x, 1e-9);
    EXPECT_NEAR(up.y, c.up.y, 1e-9);
    EXPECT_NEAR(up.z, c.up.z, 1e-9);
    if (!c.valid) continue;
    const Pt3D east = SunEastFromUp(c.north, up);
    // East comes back along the typed east, whatever the lengths.
    EXPECT_GT(east.x * c.east.x + east.y * c.east.y, 0);
  }
  const Pt3D slanted = SunEastFromUp({0, 1, 0}, {0, 0.1, 1});
  EXPECT_EQ(slanted.x + slanted.y + slanted.z, 0) << "no east for a north and up that are not perpendicular";
}

class SunCitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::path(::testing::TempDir()) / "sun_cities_test.ini").string();
    std::filesystem::remove(path_);
    std::ofstream(path_) << "[Oslo]\nLatitude=59.9\nLongitude=10.75\nTimeZone=1\n"
                            "[Lima]\nLatitude=-12.05\nLongitude=-77.04\nTimeZone=-5\n"
                            "[Odd]\nLatitude=2*3\n";
  }
  std::string path_;
};

TEST_F(SunCitiesTest, StoredPositionIsKeptOnlyWhileItsCityMatches) {
  struct Case {
    const char* what;
    std::uint32_t stored;
    double latitude, longitude;
    std::int32_t zone;
    std::uint32_t expected;
  } const cases[] = {
      {"matches", 2, -12.05, -77.04, -5, 2},
      {"moved in the file", 1, -12.05, -77.04, -5, 2},
      {"missing from the file", 1, 1, 2, 3, 0},
      {"past the end", 9, 59.9, 10.75, 1, 1},
      {"custom stays custom", 0, 59.9, 10.75, 1, 0},
      {"expression and missing keys", 1, 6, 0, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SunResolveCity(path_, c.stored, c.latitude, c.longitude, c.zone), c.expected) << c.what;
}

TEST_F(SunCitiesTest, AddReplacesInAnyCaseSortsAndDeletes) {
  ASSERT_TRUE(SunAddCity(path_, {"oslo", 60, 11, 2}));
  ASSERT_TRUE(SunAddCity(path_, {"Bergen", 60.39, 5.32, 1}));
  const std::string longName(45, 'x');
  ASSERT_TRUE(SunAddCity(path_, {longName, 1, 2, 3}));
  std::vector<std::string> names = SunCityNames(path_);
  ASSERT_EQ(names.size(), 5u) << "a name in another case replaces the city";
  EXPECT_EQ(names[0], "Bergen");
  SunCity city;
  ASSERT_TRUE(SunLoadCity(path_, "Oslo", &city));
  EXPECT_EQ(city.latitude, 60);
  EXPECT_EQ(city.zone, 2);
  // A place as typed: the file keeps the number's shortest form.
  ASSERT_TRUE(SunAddCity(path_, {"Tallinn", 59.9, -24.75, 2}));
  const IniFile written(path_, false);
  EXPECT_EQ(written.GetString("Tallinn", "Latitude"), "59.9");
  EXPECT_EQ(written.GetString("Tallinn", "Longitude"), "-24.75");
  ASSERT_TRUE(SunLoadCity(path_, "Tallinn", &city));
  EXPECT_EQ(city.latitude, 59.9) << "the same number comes back";
  EXPECT_TRUE(SunDeleteCity(path_, "Tallinn"));
  ASSERT_TRUE(SunLoadCity(path_, longName, &city)) << "a long name is kept whole";
  EXPECT_EQ(city.zone, 3);
  EXPECT_TRUE(SunDeleteCity(path_, longName));
  EXPECT_EQ(SunCityNames(path_).size(), 4u);
  for (const char* bad : {"", "a[b", "a]", "tab\there", " padded", "x=y"})
    EXPECT_FALSE(SunAddCity(path_, {bad, 1, 2, 3})) << bad;
  EXPECT_FALSE(SunAddCity(path_, {"Far", 91, 0, 0}));
  EXPECT_FALSE(SunAddCity(path_, {"Far", 0, 0, 15}));
  EXPECT_EQ(SunCityNames(path_).size(), 4u);
  EXPECT_FALSE(SunLoadCity(path_, "Nowhere", &city));
  EXPECT_EQ(city.latitude, 0);
}

}  // namespace
