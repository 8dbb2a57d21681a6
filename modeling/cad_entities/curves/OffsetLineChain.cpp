#include "cad_entities/curves/OffsetLineChain.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"

namespace {

constexpr double kJoinTolerance = 1e-4;
constexpr double kOffsetLineChainParallel = 1e-9;

struct OffsetLineChainSegment {
  Pt3D a, b;
  Pt3D left;  // unit, to the left of a -> b about the normal
};

bool OffsetLineChainNear(const Pt3D& p, const Pt3D& q) { return (p - q).Length() <= kJoinTolerance; }

// Where the offset lines of two segments that meet at a corner cross; the
// end of the first when they run parallel.
Pt3D CornerPoint(const OffsetLineChainSegment& s, const OffsetLineChainSegment& t, const Pt3D& normal, double d) {
  const Pt3D p = s.b + d * s.left;
  const Pt3D q = t.a + d * t.left;
  const Pt3D u = (s.b - s.a).Normalized();
  const Pt3D v = (t.b - t.a).Normalized();
  const double denom = Pt3DDot(Pt3DCross(u, v), normal);
  if (std::fabs(denom) < kOffsetLineChainParallel) return p;
  // p + x u = q + y v, solved in the plane.
  const double x = Pt3DDot(Pt3DCross(q - p, v), normal) / denom;
  return p + x * u;
}

}  // namespace

bool ChainPlaneNormal(const std::vector<Pt3D>& points, const Pt3D& hint, Pt3D* normal) {
  if (points.empty()) return false;
  double extent = 0;
  for (const Pt3D& p : points) extent = std::max(extent, (p - points[0]).Length());
  // Newell's sum: the area vector of the closed outline through the points.
  Pt3D sum{0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pt3D& p = points[i];
    const Pt3D& q = points[(i + 1) % points.size()];
    sum = sum + Pt3DCross(p - points[0], q - points[0]);
  }
  Pt3D n = hint.Normalized();
  if (sum.Length() > 1e-12 * std::max(1.0, extent * extent)) {
    n = sum.Normalized();
    if (Pt3DDot(n, hint) < 0) n = -1.0 * n;
  }
  if (n.Length() < 0.5) return false;
  const double tolerance = 1e-6 * std::max(1.0, extent);
  for (const Pt3D& p : points)
    if (std::fabs(Pt3DDot(p - points[0], n)) > tolerance) return false;
  *normal = n;
  return true;
}

bool OffsetPolylineChain(const std::vector<std::vector<Pt3D>>& pieces, const Pt3D& normal, double distance,
                         std::int16_t gapMode, std::vector<ChainOffsetPiece>* out) {
  if (!out || pieces.empty() || !std::isfinite(distance) || distance == 0) return false;
  const Pt3D n = normal.Normalized();
  if (n.Length() < 0.5) return false;
  // Each piece's segments, and the index of its first segment.
  std::vector<OffsetLineChainSegment> segments;
  std::vector<std::size_t> firstSegment;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::vector<Pt3D>& piece = pieces[i];
    if (piece.size() < 2) return false;
    if (i > 0 && !OffsetLineChainNear(pieces[i - 1].back(), piece.front())) return false;
    firstSegment.push_back(segments.size());
    for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
      const Pt3D along = piece[k + 1] - piece[k];
      if (along.Length() <= kJoinTolerance) continue;
      segments.push_back({piece[k], piece[k + 1], Pt3DCross(n, along).Normalized()});
    }
    if (segments.size() == firstSegment.back()) return false;
  }
  firstSegment.push_back(segments.size());
  const std::size_t count = segments.size();
  const bool closed = count > 2 && OffsetLineChainNear(pieces.back().back(), pieces.front().front());
  // A corner doubling back leaves no side to offset to.
  for (std::size_t i = 0; i + 1 < count || (closed && i < count); ++i) {
    const OffsetLineChainSegment& s = segments[i];
    const OffsetLineChainSegment& t = segments[(i + 1) % count];
    if (Pt3DDot((s.b - s.a).Normalized(), (t.b - t.a).Normalized()) < -1 + 1e-9) return false;
  }

  // The start and end of each offset segment, moved to its corners.
  std::vector<Pt3D> starts(count), ends(count);
  for (std::size_t i = 0; i < count; ++i) {
    starts[i] = segments[i].a + distance * segments[i].left;
    ends[i] = segments[i].b + distance * segments[i].left;
  }
  // Whether an arc closes the corner after segment i.
  std::vector<bool> arcAfter(count, false);
  auto pieceEndsAt = [&](std::size_t i) {
    return std::find(firstSegment.begin() + 1, firstSegment.end(), i + 1) != firstSegment.end();
  };
  for (std::size_t i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    if (last && !closed) break;
    const std::size_t j = last ? 0 : i + 1;
    const OffsetLineChainSegment& s = segments[i];
    const OffsetLineChainSegment& t = segments[j];
    const double turn = Pt3DDot(Pt3DCross(s.b - s.a, t.b - t.a), n);
    const bool apart = turn * distance < 0 && std::fabs(turn) > kOffsetLineChainParallel;
    if (gapMode == kChainGapRound && apart && pieceEndsAt(i)) {
      arcAfter[i] = true;
      continue;
    }
    const Pt3D corner = CornerPoint(s, t, n, distance);
    ends[i] = corner;
    starts[j] = corner;
  }

  std::vector<ChainOffsetPiece> made;
  for (std::size_t p = 0; p + 1 < firstSegment.size(); ++p) {
    ChainOffsetPiece piece;
    for (std::size_t i = firstSegment[p]; i < firstSegment[p + 1]; ++i) {
      if (piece.points.empty()) piece.points.push_back(starts[i]);
      piece.points.push_back(ends[i]);
    }
    made.push_back(std::move(piece));
    const std::size_t lastSegment = firstSegment[p + 1] - 1;
    if (arcAfter[lastSegment]) {
      const OffsetLineChainSegment& s = segments[lastSegment];
      const OffsetLineChainSegment& t = segments[(lastSegment + 1) % count];
      const Pt3D middle = s.b + distance * (s.left + t.left).Normalized();
      made.push_back({true, {ends[lastSegment], middle, starts[(lastSegment + 1) % count]}});
    }
  }
  *out = std::move(made);
  return true;
}

bool OffsetCurveListInPlane(const std::vector<EntData*>& chain, const Pt3D& normalHint, double distance,
                            std::int16_t gapMode, std::vector<EntData*>* out) {
  if (!out || chain.empty()) return false;
  std::vector<std::vector<Pt3D>> pieces;
  std::vector<Pt3D> all;
  for (EntData* entity : chain) {
    auto* line = dynamic_cast<LineClass*>(entity);
    if (!line || line->Header.SubType != LineSubType::kPolyline || line->NumDefPts < 2 || !line->Pts) return false;
    pieces.emplace_back(line->Pts, line->Pts + line->NumDefPts);
    all.insert(all.end(), pieces.back().begin(), pieces.back().end());
  }
  Pt3D normal;
  if (!ChainPlaneNormal(all, normalHint, &normal)) return false;
  std::vector<ChainOffsetPiece> offset;
  if (!OffsetPolylineChain(pieces, normal, distance, gapMode, &offset)) return false;
  std::vector<std::unique_ptr<EntData>> made;
  for (const ChainOffsetPiece& piece : offset) {
    if (piece.arc) {
      const Pt3D points[3] = {piece.points[0], piece.points[1], piece.points[2]};
      CircleClass* arc = CreateCircleThroughPoints(points, CircleThroughMode::kArc, nullptr, &normal);
      if (!arc) return false;
      made.emplace_back(arc);
      continue;
    }
    LineClass* line = LineClass::ConstructEmpty();
    if (!line) return false;
    made.emplace_back(line);
    line->AssignPoints(piece.points.data(), static_cast<int>(piece.points.size()));
    if (!line->Regenerate()) return false;
  }
  out->clear();
  for (std::unique_ptr<EntData>& entity : made) out->push_back(entity.release());
  return true;
}
