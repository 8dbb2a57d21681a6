#pragma once
// The drafting assistant's settings, section "Drafting Assistant" of the
// preferences file: the aperture, the percent step, the two angle lists and
// the switches. The shell hands them to the assistant at start-up.
#include <array>
#include <cstdint>

class IniFile;

struct zolDraftAsstPrefsGroup {
  static constexpr int kMaxAngles = 10;
  static constexpr const char* kSection = "Drafting Assistant";

  std::uint8_t HitRadius = 12;     // "HitRadius", pixels
  std::int16_t PercentPoint = 0;   // "PercentPoint", hundredths of a curve's length
  // "AlignAngle00" ... and "CreationAngle00" ..., read until 999 or ten
  // entries; the defaults when entry 00 is missing.
  std::int16_t AlignAngleCount = 2;
  std::array<double, kMaxAngles> AlignAngles{0, 90};
  std::int16_t CreationAngleCount = 2;
  std::array<double, kMaxAngles> CreationAngles{45, -45};
  std::int16_t Enable = 1, EndPoint = 1, MidPoint = 1, Intersect = 1, TanPerp = 1, XYZAlign = 1, CurveOn = 1,
               EdgeOn = 1, FaceOn = 1;
  std::int16_t WorkPlane = 0, ToGrid = 0, PlaneFilter = 0;

  // Values that are missing or out of range keep their defaults.
  void Load(const IniFile& ini);
};

// The application's group, read with the other preferences.
extern zolDraftAsstPrefsGroup gDraftAsstPrefs;
