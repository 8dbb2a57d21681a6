#include "math/EarClipping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "math/MathUtil.h"
#include "math/VertexGrid.h"

namespace {

using Triangle = std::array<int, 3>;

// Twice the signed area of the triangle: positive when counter-clockwise.
double Cross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// Sine of the smallest turn, relative to the sides concerned, that is not
// put down to rounding.
constexpr double kStraight = 1e-10;

double SquaredLength(const PlanePoint& a, const PlanePoint& b) {
  return (b.u - a.u) * (b.u - a.u) + (b.v - a.v) * (b.v - a.v);
}

// True when the corner turns the outline's way by more than rounding can
// explain: a corner that is straight but for rounding makes no ear.
bool ConvexCorner(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, double sense) {
  return sense * Cross(a, b, c) > kStraight * std::sqrt(SquaredLength(a, b) * SquaredLength(b, c));
}

// True when p lies on the inner side of a-b or on it, up to rounding.
bool NotOutside(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double sense) {
  return sense * Cross(a, b, p) >= -kStraight * SquaredLength(a, b);
}

bool SamePoint(const PlanePoint& a, const PlanePoint& b) {
  return std::fabs(a.u - b.u) < MathTol::kPoint && std::fabs(a.v - b.v) < MathTol::kPoint;
}

// Twice the signed area of the outline, taken about its first point so that
// distant outlines keep their precision.
double SignedArea(const std::vector<PlanePoint>& pts) {
  const PlanePoint& o = pts.front();
  double sum = 0;
  for (size_t i = 1; i + 1 < pts.size(); ++i) sum += Cross(o, pts[i], pts[i + 1]);
  return sum;
}

class EarClipper {
 public:
  EarClipper(const std::vector<PlanePoint>& pts, double sense)
      : pts_(pts), sense_(sense), n_(static_cast<int>(pts.size())), grid_(pts, Blockers(pts, sense)) {
    prev_.resize(pts.size());
    next_.resize(pts.size());
    clipped_.assign(pts.size(), 0);
    queued_.assign(pts.size(), 0);
    for (int i = 0; i < n_; ++i) {
      prev_[static_cast<size_t>(i)] = (i + n_ - 1) % n_;
      next_[static_cast<size_t>(i)] = (i + 1) % n_;
    }
  }

  std::vector<Triangle> Run() {
    std::vector<Triangle> out;
    out.reserve(static_cast<size_t>(n_ - 2));
    for (int i = n_ - 1; i >= 0; --i) Queue((i + 1) % n_);
    int remaining = n_, tryFirst = 1;
    while (remaining > 3) {
      const int ear = IsEar(tryFirst) ? tryFirst : NextEar(tryFirst);
      // Going on two corners further keeps the triangles from fanning out
      // of one corner into slivers.
      tryFirst = Next(Next(ear));
      Clip(ear, &out);
      --remaining;
    }
    Clip(tryFirst, &out);
    return out;
  }

 private:
  // Clipping only ever turns a reflex or straight corner convex, so the
  // corners that can block an ear are known from the start.
  static std::vector<int> Blockers(const std::vector<PlanePoint>& pts, double sense) {
    const size_t n = pts.size();
    std::vector<int> blockers;
    for (size_t i = 0; i < n; ++i)
      if (!ConvexCorner(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], sense)) blockers.push_back(static_cast<int>(i));
    return blockers;
  }

  const PlanePoint& P(int i) const { return pts_[static_cast<size_t>(i)]; }
  int Next(int i) const { return next_[static_cast<size_t>(i)]; }
  int Prev(int i) const { return prev_[static_cast<size_t>(i)]; }

  bool Convex(int i) const { return ConvexCorner(P(Prev(i)), P(i), P(Next(i)), sense_); }

  // The corner is convex and no other remaining corner lies inside its
  // triangle or on the new side from its predecessor to its successor.
  bool IsEar(int b) const {
    if (!Convex(b)) return false;
    const int a = Prev(b), c = Next(b);
    const PlanePoint &pa = P(a), &pb = P(b), &pc = P(c);
    return !grid_.Any(pa, pb, pc, [&](int j) {
      if (j == a || j == b || j == c) return false;
      const PlanePoint& p = P(j);
      if (SamePoint(p, pa) || SamePoint(p, pb) || SamePoint(p, pc)) return false;
      return NotOutside(pa, pb, p, sense_) && NotOutside(pb, pc, p, sense_) && NotOutside(pc, pa, p, sense_);
    });
  }

  // In a simple outline only a clip changes which corners are ears, and only
  // the two next to it, so the corners waiting here are all that can have
  // become ears.
  int NextEar(int from) {
    for (int round = 0; round < 2; ++round) {
      while (!waiting_.empty()) {
        const int v = waiting_.back();
        waiting_.pop_back();
        queued_[static_cast<size_t>(v)] = 0;
        if (!clipped_[static_cast<size_t>(v)] && IsEar(v)) return v;
      }
      // Rounding can still hide an ear from the neighbour updates: look
      // at every corner once more.
      int v = from;
      do {
        Queue(v);
        v = Next(v);
      } while (v != from);
    }
    // No ear at all: the outline crosses itself.
    int v = from;
    do {
      if (Convex(v)) return v;
      v = Next(v);
    } while (v != from);
    return from;
  }

  void Queue(int v) {
    if (queued_[static_cast<size_t>(v)]) return;
    queued_[static_cast<size_t>(v)] = 1;
    waiting_.push_back(v);
  }

  void Clip(int b, std::vector<Triangle>* out) {
    const int a = Prev(b), c = Next(b);
    out->push_back({a, b, c});
    next_[static_cast<size_t>(a)] = c;
    prev_[static_cast<size_t>(c)] = a;
    clipped_[static_cast<size_t>(b)] = 1;
    grid_.Remove(b);
    // A corner that has turned convex stays so and can block no ear.
    if (Convex(a)) grid_.Remove(a);
    if (Convex(c)) grid_.Remove(c);
    Queue(c);
    Queue(a);
  }

  const std::vector<PlanePoint>& pts_;
  const double sense_;
  const int n_;
  VertexGrid grid_;
  std::vector<int> prev_, next_;
  std::vector<char> clipped_;
  std::vector<char> queued_;
  std::vector<int> waiting_;  // corners to test, the last one first
};

}  // namespace

std::vector<Triangle> EarClipOutline(const std::vector<PlanePoint>& outline) {
  if (outline.size() < 3) return {};
  double extent = 0;
  for (const PlanePoint& p : outline)
    extent = std::max({extent, std::fabs(p.u - outline[0].u), std::fabs(p.v - outline[0].v)});
  const double area = SignedArea(outline);
  // An area lost in the rounding of the coordinates is no area.
  if (!(std::fabs(area) > 1e-12 * extent * extent)) return {};
  return EarClipper(outline, area > 0 ? 1 : -1).Run();
}
