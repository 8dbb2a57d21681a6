// The outline of a polygon along curves: the points of the curves chained
// end to end, nearest end first, into one closed outline.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <utility>

#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/PolyClass.h"
#include "math/PlaneQueries.h"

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

// Curve ends in an open-addressed table: several ends may share a key, each
// in a slot of its own along the probe sequence.
class EndTable {
 public:
  explicit EndTable(std::size_t ends) {
    std::size_t size = 16;
    while (size < 2 * ends) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
  }
  void Add(const EndKey& key, std::size_t curve) {
    std::size_t i = Hash(key) & mask_;
    while (slots_[i].filled) i = (i + 1) & mask_;
    slots_[i] = {key, curve, true};
  }
  // Calls visit with every curve that has an end at the key.
  template <class Visit>
  void ForEach(const EndKey& key, Visit visit) const {
    for (std::size_t i = Hash(key) & mask_; slots_[i].filled; i = (i + 1) & mask_)
      if (slots_[i].key == key) visit(slots_[i].curve);
  }

 private:
  struct Slot {
    EndKey key{};
    std::size_t curve = 0;
    bool filled = false;
  };
  static std::size_t Hash(const EndKey& k) {
    std::uint64_t b[3];
    std::memcpy(&b[0], &k.x, 8);
    std::memcpy(&b[1], &k.y, 8);
    std::memcpy(&b[2], &k.z, 8);
    std::uint64_t h = b[0] * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ b[1] * 0xC2B2AE3D27D4EB4Full;
    h ^= (h >> 31) ^ b[2] * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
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

namespace {

// The chain as a vector (the public step) or as a deque that turns round by
// a flag, so that turning a long chain costs nothing.
struct VectorChain {
  std::vector<Pt3D>& points;
  bool Empty() const { return points.empty(); }
  const Pt3D& Front() const { return points.front(); }
  const Pt3D& Back() const { return points.back(); }
  void PushBack(const Pt3D& p) { points.push_back(p); }
  void Reverse() { std::reverse(points.begin(), points.end()); }
};

struct TurnableChain {
  std::deque<Pt3D> points;
  bool turned = false;
  bool Empty() const { return points.empty(); }
  std::size_t Size() const { return points.size(); }
  const Pt3D& Front() const { return turned ? points.back() : points.front(); }
  const Pt3D& Back() const { return turned ? points.front() : points.back(); }
  void PushBack(const Pt3D& p) { turned ? points.push_front(p) : points.push_back(p); }
  void Reverse() { turned = !turned; }
  void CopyTo(std::vector<Pt3D>* out) const {
    if (turned)
      out->assign(points.rbegin(), points.rend());
    else
      out->assign(points.begin(), points.end());
  }
};

template <class Chain>
void AppendOnto(Chain& chain, const std::vector<Pt3D>& curve) {
  if (curve.empty()) return;
  if (chain.Empty()) {
    for (const Pt3D& p : curve) chain.PushBack(p);
    return;
  }
  const Pt3D first = chain.Front(), last = chain.Back();
  const double d1 = Distance(first, curve.front()), d2 = Distance(first, curve.back());
  const double d3 = Distance(last, curve.front()), d4 = Distance(last, curve.back());
  auto lowest = [](double d, double a, double b, double c) { return d <= a && d <= b && d <= c; };
  bool backwards = false;
  if (lowest(d3, d1, d2, d4)) {
  } else if (lowest(d4, d1, d2, d3)) {
    backwards = true;
  } else if (lowest(d1, d2, d3, d4)) {
    chain.Reverse();
  } else {
    chain.Reverse();
    backwards = true;
  }
  auto add = [&](const Pt3D& p) {
    if (Differs(p, chain.Back())) chain.PushBack(p);
  };
  if (backwards)
    for (auto it = curve.rbegin(); it != curve.rend(); ++it) add(*it);
  else
    for (const Pt3D& p : curve) add(p);
}

}  // namespace

void PolyClass::AppendCurvePoints(std::vector<Pt3D>* chainPoints, std::vector<Pt3D>* curvePoints) {
  if (!chainPoints || !curvePoints) return;
  VectorChain chain{*chainPoints};
  AppendOnto(chain, *curvePoints);
}

std::vector<Pt3D> PolyClass::SampleCurve(EntData* curve, int samples) {
  std::vector<Pt3D> points;
  if (!curve || curve->HasCurveBlock() != 1) return points;
  if (curve->Header.Kind == EntKind::kLine) {
    if (curve->Pts && curve->NumDefPts > 0) points.assign(curve->Pts, curve->Pts + curve->NumDefPts);
    // Loose segments are put end to end first.
    if (curve->Header.SubType == LineSubType::kSegments && points.size() >= 4)
      ChainSegmentPairs(points.data(), static_cast<int>(points.size() - points.size() % 2));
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
  TurnableChain chain;
  // The chain starts from the first curve that gives points.
  for (std::size_t i = 0; i < sampled.size() && chain.Empty(); ++i) {
    used[i] = true;
    AppendOnto(chain, sampled[i]);
  }
  if (chain.Empty()) return true;
  if (chain.Size() > maxPoints) return false;
  EndTable ends(2 * sampled.size());
  for (std::size_t i = 0; i < sampled.size(); ++i) {
    if (used[i] || sampled[i].empty()) continue;
    ends.Add(KeyOf(sampled[i].front()), i);
    ends.Add(KeyOf(sampled[i].back()), i);
  }
  // The first unused curve with an end exactly at p, or none.
  auto meeting = [&](const Pt3D& p) {
    std::size_t found = sampled.size();
    ends.ForEach(KeyOf(p), [&](std::size_t i) {
      if (!used[i] && i < found) found = i;
    });
    return found;
  };
  for (;;) {
    const Pt3D first = chain.Front(), last = chain.Back();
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
    AppendOnto(chain, sampled[pick]);
    used[pick] = true;
    if (chain.Size() > maxPoints) return false;
  }
  if (Distance(chain.Front(), chain.Back()) > kClosed) chain.PushBack(chain.Front());
  if (chain.Size() > maxPoints) return false;
  chain.CopyTo(out);
  return true;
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
