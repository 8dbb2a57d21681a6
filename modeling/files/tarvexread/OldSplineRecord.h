#pragma once
// The "spline" record of the older format (69): a B-spline of order 2 to 4
// with its control points, optional weights, knots and an attached spline
// that is the fallback form of the same curve.
#include <cstdint>
#include <memory>
#include <vector>

#include "files/tarvexread/GObjectHeader.h"

namespace tarvex {

struct OldFormatStream;

namespace SplineFlag {
constexpr std::int16_t kRational = 1;
constexpr std::int16_t kKnotRange = 2;
}  // namespace SplineFlag

constexpr std::int32_t kMostSplinePoints = 100000;

struct SplineRecord {
  GObjectHeader header;
  std::int16_t order = 4;
  std::int16_t order2 = 3;
  std::int32_t count = 0;
  std::int16_t knotLimit = 0;
  std::int16_t splineFlags = SplineFlag::kRational;
  std::unique_ptr<SplineRecord> attached;
  std::vector<double> x, y, z, w;
  // count + order knots.
  std::vector<double> knots;

  static void Init(std::int16_t code, SplineRecord& record);
  // Reading refuses an order outside 1 to the point count, a count outside
  // 0 to 100,000 and an attached spline inside an attached spline.
  static bool Exchange(SplineRecord& record, OldFormatStream& stream);
  // kernelRefused, when given, tells whether the kernel refused a curve the
  // record describes whole (its weights or knots damaged, say).
  static bool ToEntity(SplineRecord& record, bool* kernelRefused = nullptr);
  void Reserve(std::int32_t n);
};

// Scales the first n knots so that the last ends at 1 (at most four passes).
void NormaliseKnots(double* knots, int n);

}  // namespace tarvex
