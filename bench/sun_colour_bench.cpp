// The colour the sun light dialog recomputes on every keystroke against the
// kit's bare calls for the sun's place and intensity on the same moment:
// the dialog's computation should stay within 1.2 times the bare calls.
#include <benchmark/benchmark.h>

#include "renderkit/LiKit.h"
#include "rurarivadev/SunLightForm.h"
#include "rurarivadev/SunLightSettings.h"

namespace {

SunLightSettings Moment(int i) {
  SunLightSettings s;
  s.year = 2024, s.month = 1 + i % 12, s.day = 1 + i % 28, s.hour = i % 24, s.minute = i % 60;
  s.latitude = -60 + i % 120, s.longitude = -170 + i % 340, s.time_zone = i % 12;
  return s;
}

void BM_BareSunCalls(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const SunLightSettings s = Moment(i++);
    LiTimeDate date = LiTimeDateCreate();
    LiTimeDateSetDate(date, s.day, s.month, s.year);
    LiTimeDateSetTime(date, s.hour, s.minute, s.second, s.time_zone);
    double altitude = 0, azimuth = 0, intensity = 0;
    LiSunPosition(s.latitude, s.longitude, date, &altitude, &azimuth);
    LiSunIntensity(altitude, date, nullptr, kLiIntensityWattsPerSquareMetre, &intensity);
    LiTimeDateDestroy(date);
    benchmark::DoNotOptimize(intensity);
  }
}
BENCHMARK(BM_BareSunCalls);

void BM_DialogSunColour(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const SunLightSettings s = Moment(i++);
    RGBColor colour;
    benchmark::DoNotOptimize(SunComputedColour(s, &colour));
    benchmark::DoNotOptimize(colour);
  }
}
BENCHMARK(BM_DialogSunColour);

}  // namespace

BENCHMARK_MAIN();
