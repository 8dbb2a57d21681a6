#include "math/CurvePlane.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "math/MathUtil.h"

namespace {

constexpr double kPlanarTolerance = 1e-8;

// The search below takes every pair of points. Curves of many points are
// asked about again and again while they are dragged against, so the last
// few answers are kept with the points they were found for.
constexpr int kRememberedFrom = 32;

struct Answer {
  std::vector<Pt3D> points;
  bool found = false;
  Pt3D normal;
};

struct Answers {
  std::array<Answer, 4> kept;
  std::size_t next = 0;
};

thread_local Answers tAnswers;

bool SamePoints(const std::vector<Pt3D>& kept, const Pt3D* points, int count) {
  if (kept.size() != static_cast<std::size_t>(count)) return false;
  for (int i = 0; i < count; ++i) {
    const Pt3D& a = kept[static_cast<std::size_t>(i)];
    if (a.x != points[i].x || a.y != points[i].y || a.z != points[i].z) return false;
  }
  return true;
}

bool SearchPlaneNormal(const Pt3D* points, int count, Pt3D* normal) {
  Pt3D n;
  double best = 0;
  // Square roots are taken only for squares beyond the largest seen: the
  // root never grows faster than its square, so the same triangle wins.
  double bestSquare = 0;
  // The widest triangle from the first point gives the steadiest normal.
  for (int i = 1; i < count; ++i) {
    const Pt3D u = points[i] - points[0];
    for (int j = i + 1; j < count; ++j) {
      const Pt3D c = Pt3DCross(u, points[j] - points[0]);
      const double square = c.x * c.x + c.y * c.y + c.z * c.z;
      if (!(square > bestSquare)) continue;
      bestSquare = square;
      if (const double len = MathSqrt(square); len > best) {
        best = len;
        n = c;
      }
    }
  }
  if (n.Normalize() == 0) return false;
  double span = 0;
  for (int i = 1; i < count; ++i) span = std::fmax(span, Pt3DDistance(points[0], points[i]));
  for (int i = 1; i < count; ++i)
    if (std::fabs(Pt3DDot(points[i] - points[0], n)) > kPlanarTolerance * std::fmax(1.0, span)) return false;
  *normal = n;
  return true;
}

}  // namespace

bool CurvePlaneNormal(const Pt3D* points, int count, Pt3D* normal) {
  if (!points || !normal || count < 3) return false;
  if (count < kRememberedFrom) return SearchPlaneNormal(points, count, normal);
  Answers& answers = tAnswers;
  for (const Answer& a : answers.kept)
    if (SamePoints(a.points, points, count)) {
      if (a.found) *normal = a.normal;
      return a.found;
    }
  Answer& slot = answers.kept[answers.next];
  answers.next = (answers.next + 1) % answers.kept.size();
  slot.points.assign(points, points + count);
  slot.found = SearchPlaneNormal(points, count, &slot.normal);
  if (slot.found) *normal = slot.normal;
  return slot.found;
}
