#include "files/dxf/DxfSolidFill.h"

#include <algorithm>
#include <cmath>

namespace {

struct Edge {
  HatchVec2 low, high;  // low.y < high.y
  double xAt(double y) const { return low.x + (y - low.y) * (high.x - low.x) / (high.y - low.y); }
};

// The edges the slabs look at, all told: the rest of a cut's work.
constexpr double kMostWork = 5e7;

}  // namespace

bool OddRuleTrapezoids(const std::vector<std::vector<HatchVec2>>& loops, std::vector<DxfFillQuad>& out,
                       std::size_t mostQuads) {
  std::vector<Edge> edges;
  std::vector<double> heights;
  for (const std::vector<HatchVec2>& loop : loops) {
    if (loop.size() < 3) continue;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const HatchVec2 a = loop[i], b = loop[(i + 1) % loop.size()];
      if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
      heights.push_back(a.y);
      if (a.y == b.y) continue;
      if (edges.size() >= kDxfMostFillEdges) return false;
      edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
    }
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low.y < b.low.y; });
  std::vector<DxfFillQuad> made;
  std::vector<const Edge*> active;
  std::vector<std::pair<double, const Edge*>> across;
  std::size_t next = 0;
  double work = 0;
  for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
    const double y0 = heights[k], y1 = heights[k + 1], mid = (y0 + y1) / 2;
    while (next < edges.size() && edges[next].low.y <= y0) active.push_back(&edges[next++]);
    std::erase_if(active, [&](const Edge* e) { return e->high.y <= y0; });
    work += static_cast<double>(active.size()) + 1;
    if (work > kMostWork) return false;
    across.clear();
    for (const Edge* e : active) across.push_back({e->xAt(mid), e});
    std::sort(across.begin(), across.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + 1 < across.size(); i += 2) {
      const Edge& left = *across[i].second;
      const Edge& right = *across[i + 1].second;
      const double l0 = left.xAt(y0), r0 = right.xAt(y0), l1 = left.xAt(y1), r1 = right.xAt(y1);
      if (l0 == r0 && l1 == r1) continue;
      if (made.size() >= mostQuads) return false;
      made.push_back({HatchVec2{l0, y0}, HatchVec2{r0, y0}, HatchVec2{r1, y1}, HatchVec2{l1, y1}});
    }
  }
  out.insert(out.end(), made.begin(), made.end());
  return true;
}
