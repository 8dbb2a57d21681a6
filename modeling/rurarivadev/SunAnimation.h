#pragma once
// The sun of a movie: its date and time moved along the settings' time line,
// from the start to the end in equal steps over the frames, and the
// settings put back as they were afterwards.
#include <cstdint>

class SunLightSettings;

// Remembers the settings and places the sun at the time line's start; the
// step is the line's span over the frame count. False (nothing changed) for
// no settings, no frames or a time line that ends before it starts.
bool SunAnimation_Prepare(SunLightSettings* sun, std::int32_t frames);
// The next frame's time; false when no animation is prepared for them.
bool SunAnimation_Step(SunLightSettings* sun);
// The settings as they were before Prepare; false when none were kept.
bool SunAnimation_Restore(SunLightSettings* sun);

// Seconds since 1970-01-01 00:00 of a calendar date and time (proleptic
// Gregorian, no time zone), and back.
std::int64_t SunTimeToSeconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                              std::int32_t minute, std::int32_t second);
void SunSecondsToTime(std::int64_t seconds, std::int32_t* year, std::int32_t* month, std::int32_t* day,
                      std::int32_t* hour, std::int32_t* minute, std::int32_t* second);
