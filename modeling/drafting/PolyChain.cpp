// The outline of a polygon along curves: the points of the curves chained
// end to end, nearest end first, into one closed outline.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/PolyClass.h"

namespace {

constexpr double kFar = 1e12;
constexpr double kCollinear = 1e-5;
constexpr double kSamePoint = 1e-6;
constexpr double kClosed = 1e-4;

// b lies on the segment from a to c (a point equal to a neighbour counts).
bool InnerCollinear(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  const Pt3D ac = c - a;
  const double len2 = Pt3DDot(ac, ac);
  if (len2 <= 0.0) return (b - a).Length() < kCollinear;
  const double t = Pt3DDot(b - a, ac) / len2;
  if (t < 0.0 || t > 1.0) return false;
  return (a + t * ac - b).Length() < kCollinear;
}

void DropCollinear(std::vector<Pt3D>& points) {
  for (bool changed = true; changed && points.size() > 2;) {
    changed = false;
    std::vector<Pt3D> kept;
    kept.reserve(points.size());
    kept.push_back(points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      if (InnerCollinear(kept.back(), points[i], points[i + 1])) {
        changed = true;
        continue;
      }
      kept.push_back(points[i]);
    }
    kept.push_back(points.back());
    points.swap(kept);
  }
}

bool Differs(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kSamePoint || std::fabs(a.y - b.y) >= kSamePoint ||
         std::fabs(a.z - b.z) >= kSamePoint;
}

double Distance(const Pt3D& a, const Pt3D& b) { return (a - b).Length(); }

// Curve ends by their exact coordinates. A curve that meets the chain
// exactly is as near as any can be, so the nearest-end search only scans
// every curve when no end meets the chain.
struct EndKey {
  double x, y, z;
  bool operator==(const EndKey&) const = default;
};
struct EndKeyHash {
  std::size_t operator()(const EndKey& k) const {
    std::uint64_t bits[3];
    std::memcpy(&bits[0], &k.x, 8);
    std::memcpy(&bits[1], &k.y, 8);
    std::memcpy(&bits[2], &k.z, 8);
    return static_cast<std::size_t>(bits[0] * 0x9E3779B97F4A7C15ull ^ bits[1] * 0xC2B2AE3D27D4EB4Full ^
                                    bits[2] * 0x165667B19E3779F9ull);
  }
};
// -0 and +0 are one coordinate.
EndKey KeyOf(const Pt3D& p) { return {p.x + 0.0, p.y + 0.0, p.z + 0.0}; }

}  // namespace

std::vector<EntData*> PolyClass::LinkedCurves() const {
  std::vector<EntData*> curves;
  EntData* curve = nullptr;
  for (int n = 1; LINK_GetPLink(Links, LINK_POLYGON, n, &curve); ++n)
    if (curve) curves.push_back(curve);
  return curves;
}

int PolyClass::RegatherFromCurves() {
  const std::vector<EntData*> curves = LinkedCurves();
  if (curves.empty()) return 1;
  std::vector<Pt3D> outline;
  try {
    if (!GatherCurveChain(curves, &outline, GetDisplayResolution())) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // Curves that give no points leave the polygon as it was.
  if (outline.empty()) return 1;
  AssignPoints(outline.data(), static_cast<int>(outline.size()));
  return NumDefPts == static_cast<int>(outline.size()) ? 1 : 0;
}

void PolyClass::AppendCurvePoints(std::vector<Pt3D>* chainPoints, std::vector<Pt3D>* curvePoints) {
  std::vector<Pt3D>& chain = *chainPoints;
  std::vector<Pt3D>& curve = *curvePoints;
  if (curve.empty()) return;
  if (chain.empty()) {
    chain = curve;
    return;
  }
  const Pt3D first = chain.front(), last = chain.back();
  const double d1 = Distance(first, curve.front()), d2 = Distance(first, curve.back());
  const double d3 = Distance(last, curve.front()), d4 = Distance(last, curve.back());
  auto lowest = [](double d, double a, double b, double c) { return d <= a && d <= b && d <= c; };
  if (lowest(d3, d1, d2, d4)) {
  } else if (lowest(d4, d1, d2, d3)) {
    std::reverse(curve.begin(), curve.end());
  } else if (lowest(d1, d2, d3, d4)) {
    std::reverse(chain.begin(), chain.end());
  } else {
    std::reverse(chain.begin(), chain.end());
    std::reverse(curve.begin(), curve.end());
  }
  for (const Pt3D& p : curve)
    if (Differs(p, chain.back())) chain.push_back(p);
}

std::vector<Pt3D> PolyClass::SampleCurve(EntData* curve, int samples) {
  std::vector<Pt3D> points;
  if (!curve || curve->HasCurveBlock() != 1) return points;
  if (curve->Header.Kind == EntKind::kLine) {
    if (curve->Pts && curve->NumDefPts > 0) points.assign(curve->Pts, curve->Pts + curve->NumDefPts);
  } else if (samples >= 2) {
    points.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
      Pt3D p, tangent;
      if (!CurveClass::Evaluate(curve, static_cast<double>(i) / (samples - 1), 2, &p, &tangent)) {
        points.clear();
        break;
      }
      points.push_back(p);
    }
  }
  DropCollinear(points);
  return points;
}

bool PolyClass::GatherCurveChain(const std::vector<EntData*>& curves, std::vector<Pt3D>* out, int samples,
                                 std::size_t maxPoints) {
  if (!out) return false;
  out->clear();
  std::vector<std::vector<Pt3D>> sampled;
  sampled.reserve(curves.size());
  for (EntData* curve : curves) sampled.push_back(SampleCurve(curve, samples));
  std::vector<bool> used(curves.size(), false);
  std::vector<Pt3D>& chain = *out;
  auto tooMany = [&] {
    if (chain.size() <= maxPoints) return false;
    chain.clear();
    return true;
  };
  // The chain starts from the first curve that gives points.
  for (std::size_t i = 0; i < sampled.size() && chain.empty(); ++i) {
    used[i] = true;
    chain = sampled[i];
  }
  if (chain.empty()) return true;
  if (tooMany()) return false;
  std::unordered_map<EndKey, std::vector<std::size_t>, EndKeyHash> ends;
  for (std::size_t i = 0; i < sampled.size(); ++i) {
    if (used[i] || sampled[i].empty()) continue;
    ends[KeyOf(sampled[i].front())].push_back(i);
    ends[KeyOf(sampled[i].back())].push_back(i);
  }
  // The first unused curve with an end exactly at p, or none.
  auto meeting = [&](const Pt3D& p) {
    std::size_t found = sampled.size();
    const auto it = ends.find(KeyOf(p));
    if (it == ends.end()) return found;
    for (const std::size_t i : it->second)
      if (!used[i] && i < found) found = i;
    return found;
  };
  for (;;) {
    const Pt3D first = chain.front(), last = chain.back();
    std::size_t pick = std::min(meeting(first), meeting(last));
    if (pick == sampled.size()) {
      double best = kFar;
      for (std::size_t i = 0; i < sampled.size(); ++i) {
        if (used[i] || sampled[i].empty()) continue;
        const Pt3D& cf = sampled[i].front();
        const Pt3D& cl = sampled[i].back();
        const double d =
            std::min({Distance(cf, first), Distance(cl, last), Distance(cf, last), Distance(cl, first)});
        if (d < best) {
          best = d;
          pick = i;
        }
      }
    }
    if (pick == sampled.size()) break;
    AppendCurvePoints(&chain, &sampled[pick]);
    used[pick] = true;
    if (tooMany()) return false;
  }
  if (Distance(chain.front(), chain.back()) > kClosed) chain.push_back(chain.front());
  return !tooMany();
}

ChainResult ChainCurvesToPoints(const std::vector<EntData*>& curves, PolyClass* polygon, int resolution,
                                std::size_t maxPoints) {
  if (!polygon) return ChainResult::kNoPoints;
  std::vector<Pt3D> outline;
  try {
    if (!PolyClass::GatherCurveChain(curves, &outline, resolution, maxPoints)) return ChainResult::kTooManyPoints;
  } catch (const std::bad_alloc&) {
    return ChainResult::kTooManyPoints;
  }
  // A closed outline needs at least three corners and the closing point.
  if (outline.size() < 4) return ChainResult::kNoPoints;
  polygon->AssignPoints(outline.data(), static_cast<int>(outline.size()));
  if (polygon->NumDefPts != static_cast<int>(outline.size())) return ChainResult::kTooManyPoints;
  return ChainResult::kMade;
}
