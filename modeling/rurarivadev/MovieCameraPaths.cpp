/*
 * Turns picked curves or fixed points into the eye, reference and up lists of a movie. The three
 * path tools share one sampler, which walks the curves by length, and differ in what they put into
 * the reference list. Each tool empties the caller's lists first and fills them after sampling has
 * succeeded, so a failure leaves them empty.
 */
#include "rurarivadev/MovieCameraPaths.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"

namespace {

constexpr double kLengthTolerance = 1e-8;
const Pt3D kUp{0, 0, 1};

// Compares the points at parameters 0 and 1 coordinate by coordinate. A curve that cannot be
// evaluated counts as open, so its end is not skipped.
bool IsClosedCurve(EntData* curve) {
  Pt3D start, end, tangent;
  if (!CurveClass::Evaluate(curve, 0.0, 2, &start, &tangent) || !CurveClass::Evaluate(curve, 1.0, 2, &end, &tangent))
    return false;
  return std::fabs(start.x - end.x) < kLengthTolerance && std::fabs(start.y - end.y) < kLengthTolerance &&
         std::fabs(start.z - end.z) < kLengthTolerance;
}

void Clear(MovieCameraLists* lists) {
  lists->eye.clear();
  lists->reference.clear();
  lists->up.clear();
}

}  // namespace

bool RND2_SamplePath(const std::vector<EntData*>& path, std::int32_t frames, bool skipClosedEnd,
                     std::vector<Pt3D>* points, std::vector<Pt3D>* tangents) {
  if (points) points->clear();
  if (tangents) tangents->clear();
  if (frames <= 0 || path.empty()) return false;
  std::vector<double> lengths;
  double total = 0.0;
  for (EntData* curve : path) {
    const double length = curve ? CurveClass::GetLength(curve) : 0.0;
    // A missing curve or an unusable length is entered as 0, which keeps lengths in step with the
    // indexes of path.
    lengths.push_back(std::isfinite(length) && length > 0.0 ? length : 0.0);
    total += lengths.back();
  }
  if (!(total > kLengthTolerance)) return false;
  // The end of the path gets no sample of its own: curves of 10 and 5 with 3 frames give a step of
  // 5 and samples at 0, 5 and 10.
  const double step = total / frames;
  std::int32_t taken = 0;
  double distance = 0.0;
  for (std::size_t i = 0; i < path.size() && taken < frames; ++i) {
    EntData* curve = path[i];
    const double length = lengths[i];
    const bool closed = skipClosedEnd && curve && IsClosedCurve(curve);
    // The tolerance keeps a sample that rounding pushed just past the end on this curve, and the
    // min below pulls it back to the length.
    while (length - distance > -kLengthTolerance && taken < frames) {
      Pt3D point, tangent;
      const bool atClosedEnd = closed && distance >= length - kLengthTolerance;
      if (!atClosedEnd && CurveClass::PointAtDistance(curve, std::min(distance, length), &point, &tangent)) {
        if (points) points->push_back(point);
        if (tangents) tangents->push_back(tangent);
        ++taken;
      }
      // Distance advances even when a sample was skipped or failed, so the others keep their
      // places and the lists may come out shorter than frames.
      distance += step;
    }
    // The remainder carries over: with a step of 3, a curve of length 4 is sampled at 0 and 3, and
    // the next one starts at 2.
    distance -= length;
  }
  return taken > 0;
}

bool RND2_CamerasAlongPath(const std::vector<EntData*>& path, std::int32_t frames, MovieCameraLists* lists) {
  Clear(lists);
  std::vector<Pt3D> points, tangents;
  if (!RND2_SamplePath(path, frames, false, &points, &tangents)) return false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    lists->eye.push_back(points[i]);
    lists->reference.push_back(points[i] + tangents[i]);
    lists->up.push_back(kUp);
  }
  return true;
}

bool RND2_CamerasLookAtPoint(const std::vector<EntData*>& path, std::int32_t frames, const Pt3D& target,
                             MovieCameraLists* lists) {
  Clear(lists);
  std::vector<Pt3D> points;
  if (!RND2_SamplePath(path, frames, true, &points, nullptr)) return false;
  for (const Pt3D& p : points) {
    lists->eye.push_back(p);
    lists->reference.push_back(target);
    lists->up.push_back(kUp);
  }
  return true;
}

bool RND2_CamerasTwoPaths(const std::vector<EntData*>& eyePath, const std::vector<EntData*>& referencePath,
                          std::int32_t frames, MovieCameraLists* lists) {
  Clear(lists);
  std::vector<Pt3D> eyes, references;
  if (!RND2_SamplePath(eyePath, frames, false, &eyes, nullptr) ||
      !RND2_SamplePath(referencePath, frames, false, &references, nullptr))
    return false;
  const std::size_t count = std::min(eyes.size(), references.size());
  lists->eye.assign(eyes.begin(), eyes.begin() + static_cast<std::ptrdiff_t>(count));
  lists->reference.assign(references.begin(), references.begin() + static_cast<std::ptrdiff_t>(count));
  lists->up.assign(count, kUp);
  return true;
}

bool RND2_CamerasFixed(const Pt3D& eye, const Pt3D& target, std::int32_t frames, MovieCameraLists* lists) {
  Clear(lists);
  if (frames <= 0) return false;
  // Widened before the addition, so the largest frame count cannot overflow.
  const auto count = static_cast<std::size_t>(frames) + 1;
  lists->eye.assign(count, eye);
  lists->reference.assign(count, target);
  lists->up.assign(count, kUp);
  return true;
}

bool RND2_MovieCamerasUsable(const std::vector<Pt3D>* eye, const std::vector<Pt3D>* reference,
                             const std::vector<Pt3D>* up) {
  if (!eye || !reference || eye->empty()) return false;
  if (reference->size() < eye->size()) return false;
  // A null up list passes, but an empty one fails, because eye has at least one entry here.
  return !up || up->size() >= eye->size();
}
