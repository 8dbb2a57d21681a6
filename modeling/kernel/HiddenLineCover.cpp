#include "kernel/src/HiddenLineCover.h"

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <HLRAlgo_Projector.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace kern::detail {

namespace {

// Images closer than this part of the drawing's size lie on one another.
constexpr double kCoverFraction = 1e-4;
// Visible pieces are followed within a quarter of that.
constexpr double kDeflectionShare = 0.25;
// Samples along a hidden piece: a covered stretch must hold two in a row,
// so that a visible edge merely crossing the piece covers nothing.
constexpr int kHiddenSamples = 48;
constexpr int kBoundarySteps = 40;
constexpr int kMostCells = 512;
constexpr int kFallbackSamples = 64;
// A visible piece covers a hidden one only where they run along each other
// (the sine of the angle between their images at most this): one that
// crosses it, or ends on it, covers nothing.
constexpr double kAlongSine = 0.1;

struct Segment2d {
  double ax, ay, bx, by;
};

// The distance from the point to the segment, measured across it: a point
// beyond the segment's ends (by more than slack) lies on no part of it.
double DistanceAcross(double px, double py, const Segment2d& s, double slack) {
  const double dx = s.bx - s.ax, dy = s.by - s.ay;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return std::hypot(px - s.ax, py - s.ay);
  const double along = ((px - s.ax) * dx + (py - s.ay) * dy) / length;
  if (along < -slack || along > length + slack) return std::numeric_limits<double>::infinity();
  return std::abs((px - s.ax) * dy - (py - s.ay) * dx) / length;
}

// The images of the visible pieces, in cells of a grid over their box.
class VisibleImages {
 public:
  VisibleImages(std::vector<Segment2d> segments, double tolerance, double slack)
      : segments_(std::move(segments)), tolerance_(tolerance), slack_(slack) {
    if (segments_.empty()) return;
    minX_ = maxX_ = segments_.front().ax;
    minY_ = maxY_ = segments_.front().ay;
    for (const Segment2d& s : segments_) {
      minX_ = std::min({minX_, s.ax, s.bx});
      maxX_ = std::max({maxX_, s.ax, s.bx});
      minY_ = std::min({minY_, s.ay, s.by});
      maxY_ = std::max({maxY_, s.ay, s.by});
    }
    minX_ -= tolerance_;
    minY_ -= tolerance_;
    maxX_ += tolerance_;
    maxY_ += tolerance_;
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(segments_.size()))) * 2, 1, kMostCells);
    cell_ = std::max({maxX_ - minX_, maxY_ - minY_, tolerance_}) / side;
    columns_ = std::max(1, static_cast<int>(std::ceil((maxX_ - minX_) / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil((maxY_ - minY_) / cell_)));
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    for (std::size_t i = 0; i < segments_.size(); ++i) {
      const Segment2d& s = segments_[i];
      const int c0 = Column(std::min(s.ax, s.bx) - tolerance_), c1 = Column(std::max(s.ax, s.bx) + tolerance_);
      const int r0 = Row(std::min(s.ay, s.by) - tolerance_), r1 = Row(std::max(s.ay, s.by) + tolerance_);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) cells_[Cell(c, r)].push_back(i);
    }
  }

  // Whether a visible image runs through the point in the direction given
  // (any direction when it is null).
  bool Covers(double x, double y, double dx, double dy) const {
    if (segments_.empty() || x < minX_ || x > maxX_ || y < minY_ || y > maxY_) return false;
    const double d = std::hypot(dx, dy);
    for (const std::size_t i : cells_[Cell(Column(x), Row(y))]) {
      const Segment2d& s = segments_[i];
      if (DistanceAcross(x, y, s, slack_) > tolerance_) continue;
      const double sx = s.bx - s.ax, sy = s.by - s.ay, length = std::hypot(sx, sy);
      if (d > 0 && length > 0 && std::abs(sx * dy - sy * dx) > kAlongSine * d * length) continue;
      return true;
    }
    return false;
  }

 private:
  int Column(double x) const { return std::clamp(static_cast<int>((x - minX_) / cell_), 0, columns_ - 1); }
  int Row(double y) const { return std::clamp(static_cast<int>((y - minY_) / cell_), 0, rows_ - 1); }
  std::size_t Cell(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
  }

  std::vector<Segment2d> segments_;
  std::vector<std::vector<std::size_t>> cells_;
  double tolerance_ = 0, slack_ = 0, cell_ = 1, minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  int columns_ = 1, rows_ = 1;
};

gp_Pnt2d Image(const HLRAlgo_Projector& projector, const BRepAdaptor_Curve& curve, double t) {
  gp_Pnt2d p;
  projector.Project(curve.Value(t), p);
  return p;
}

// The size of the drawing: the diagonal of the box of the pieces' ends and
// middles.
double DrawingSize(const HLRAlgo_Projector& projector, const std::vector<CoverCurve>& curves) {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const CoverCurve& c : curves)
    for (const Interval& piece : *c.parts)
      for (const double t : {piece.from, (piece.from + piece.to) / 2, piece.to}) {
        const gp_Pnt2d p = Image(projector, *c.curve, t);
        if (!any) {
          minX = maxX = p.X();
          minY = maxY = p.Y();
          any = true;
        }
        minX = std::min(minX, p.X());
        maxX = std::max(maxX, p.X());
        minY = std::min(minY, p.Y());
        maxY = std::max(maxY, p.Y());
      }
  return std::hypot(maxX - minX, maxY - minY);
}

void AddImage(const HLRAlgo_Projector& projector, const BRepAdaptor_Curve& curve, const Interval& piece,
              double deflection, std::vector<Segment2d>& out) {
  std::vector<gp_Pnt2d> points;
  GCPnts_QuasiUniformDeflection sampler(curve, deflection, piece.from, piece.to);
  if (sampler.IsDone() && sampler.NbPoints() >= 2) {
    for (int i = 1; i <= sampler.NbPoints(); ++i) {
      gp_Pnt2d p;
      projector.Project(sampler.Value(i), p);
      points.push_back(p);
    }
  } else {
    for (int i = 0; i <= kFallbackSamples; ++i)
      points.push_back(Image(projector, curve, piece.from + (piece.to - piece.from) * i / kFallbackSamples));
  }
  for (std::size_t i = 1; i < points.size(); ++i)
    out.push_back({points[i - 1].X(), points[i - 1].Y(), points[i].X(), points[i].Y()});
}

// The covered stretches of one hidden piece, split off in place of it.
std::vector<Interval> Split(const HLRAlgo_Projector& projector, const BRepAdaptor_Curve& curve,
                            const Interval& piece, const VisibleImages& visible, double slack) {
  auto covered = [&](double t) {
    gp_Pnt point;
    gp_Vec tangent;
    curve.D1(t, point, tangent);
    gp_Pnt2d p, ahead;
    projector.Project(point, p);
    const double step = tangent.Magnitude() > 0 ? slack / tangent.Magnitude() : 0;
    projector.Project(point.Translated(step * tangent), ahead);
    return visible.Covers(p.X(), p.Y(), ahead.X() - p.X(), ahead.Y() - p.Y());
  };
  auto at = [&](int i) { return piece.from + (piece.to - piece.from) * i / kHiddenSamples; };
  // The parameter between a and b where the cover starts or ends, b on the
  // covered side.
  auto boundary = [&](double a, double b) {
    for (int step = 0; step < kBoundarySteps; ++step) {
      const double middle = (a + b) / 2;
      (covered(middle) ? b : a) = middle;
    }
    return b;
  };
  std::vector<char> flags(kHiddenSamples + 1);
  for (int i = 0; i <= kHiddenSamples; ++i) flags[static_cast<std::size_t>(i)] = covered(at(i)) ? 1 : 0;
  std::vector<Interval> runs;
  for (int i = 0; i <= kHiddenSamples;) {
    if (!flags[static_cast<std::size_t>(i)]) {
      ++i;
      continue;
    }
    int j = i;
    while (j < kHiddenSamples && flags[static_cast<std::size_t>(j + 1)]) ++j;
    if (j > i) {
      const double from = i == 0 ? piece.from : boundary(at(i - 1), at(i));
      const double to = j == kHiddenSamples ? piece.to : boundary(at(j + 1), at(j));
      runs.push_back({from, to, kPieceCovered});
    }
    i = j + 1;
  }
  std::vector<Interval> out;
  double from = piece.from;
  for (const Interval& run : runs) {
    // A hidden rest too short to draw goes with the cover.
    const bool rest = run.from - from > slack;
    if (rest) out.push_back({from, run.from, kPieceHidden});
    if (!rest && !out.empty())
      out.back() = {out.back().from, run.to, kPieceCovered};
    else
      out.push_back({rest ? run.from : from, run.to, kPieceCovered});
    from = run.to;
  }
  if (piece.to - from > slack)
    out.push_back({from, piece.to, kPieceHidden});
  else if (!out.empty())
    out.back().to = piece.to;
  if (out.empty()) out.push_back(piece);
  return out;
}

}  // namespace

void CoverHiddenPieces(const HLRAlgo_Projector& projector, const std::vector<CoverCurve>& curves, double slack) {
  bool anyHidden = false, anyVisible = false;
  for (const CoverCurve& c : curves)
    for (const Interval& piece : *c.parts) {
      anyHidden |= piece.code == kPieceHidden;
      anyVisible |= piece.code == kPieceVisible;
    }
  if (!anyHidden || !anyVisible) return;
  const double tolerance = std::max(DrawingSize(projector, curves) * kCoverFraction, slack);
  std::vector<Segment2d> images;
  for (const CoverCurve& c : curves)
    for (const Interval& piece : *c.parts)
      if (piece.code == kPieceVisible) AddImage(projector, *c.curve, piece, tolerance * kDeflectionShare, images);
  const VisibleImages visible(std::move(images), tolerance, slack);
  for (const CoverCurve& c : curves) {
    std::vector<Interval> parts;
    for (const Interval& piece : *c.parts) {
      if (piece.code != kPieceHidden) {
        parts.push_back(piece);
        continue;
      }
      for (const Interval& split : Split(projector, *c.curve, piece, visible, slack)) parts.push_back(split);
    }
    *c.parts = std::move(parts);
  }
}

}  // namespace kern::detail
