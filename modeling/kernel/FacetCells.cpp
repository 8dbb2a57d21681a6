/*
 * Pairs triangles of one face's mesh into four-cornered cells, divides cells that are too
 * elongated and turns cells back into triangles. FindCells moves triangles into mesh.cells by
 * means of the nodes' surface parameters; LimitCellAspect then adds nodes and rebuilds both lists;
 * DissolveCells empties the cells again. All work in place on one FaceMesh, in which nodes and
 * normals run parallel and polygons hold node indices. Nodes are only appended, so existing
 * indices stay valid.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "kernel/src/FaceMesh.h"

namespace kern::detail {

namespace {

// Cells are divided at most this many times along a side.
constexpr int kMostPieces = 64;

using EdgeKey = std::uint64_t;

// The same key for both directions of a side: (7, 3) and (3, 7) both put 3 in the upper half and 7
// in the lower. LimitCellAspect unpacks the lower node from the upper half again.
EdgeKey KeyOf(int a, int b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (EdgeKey(lo) << 32) | hi;
}

size_t At(int index) { return static_cast<size_t>(index); }

// True when the four values take exactly two distinct values, twice each,
// and a and b (the diagonal's ends) take different ones.
bool TwoLevels(double p, double a, double q, double b, double tolerance) {
  auto same = [tolerance](double x, double y) { return std::abs(x - y) <= tolerance; };
  if (same(a, b)) return false;
  return (same(p, a) && same(q, b)) || (same(p, b) && same(q, a));
}

double Side(const gp_XYZ& a, const gp_XYZ& b) { return (b - a).Modulus(); }

gp_XYZ Unit(const gp_XYZ& v, const gp_XYZ& fallback) {
  const double length = v.Modulus();
  return length > 1e-300 ? v / length : fallback;
}

// Groups of indices kept as trees, a root being its own parent. Join hangs one root under another,
// so an index from Add may stop being a root and has to pass through Find before it selects a
// group's data.
struct UnionFind {
  std::vector<int> parent;
  int Add() {
    parent.push_back(static_cast<int>(parent.size()));
    return parent.back();
  }
  int Find(int x) {
    while (parent[At(x)] != x) x = parent[At(x)] = parent[At(parent[At(x)])];
    return x;
  }
  void Join(int a, int b) { parent[At(Find(a))] = Find(b); }
};

}  // namespace

// Pairing is greedy: triangles are visited in order, and each takes the first side whose unused
// neighbour passes the tests. Without parameters for every node nothing is paired.
void FindCells(FaceMesh& mesh, double flatness) {
  if (mesh.uv.size() != mesh.nodes.size() || mesh.triangles.size() < 2) return;
  double low[2] = {mesh.uv[0].X(), mesh.uv[0].Y()}, high[2] = {low[0], low[1]};
  for (const gp_XY& p : mesh.uv) {
    low[0] = std::min(low[0], p.X()), high[0] = std::max(high[0], p.X());
    low[1] = std::min(low[1], p.Y()), high[1] = std::max(high[1], p.Y());
  }
  // Relative to the larger parameter range, so a range of 10 gives 1e-6; the 1e-300 keeps it above
  // zero when all nodes share one parameter point.
  const double tolerance = 1e-7 * std::max({high[0] - low[0], high[1] - low[1], 1e-300});
  std::unordered_map<EdgeKey, std::array<int, 2>> sides;
  sides.reserve(mesh.triangles.size() * 2);
  for (size_t t = 0; t < mesh.triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      // A second entry of -1 marks a side with a single triangle, which has no partner there.
      auto [it, added] = sides.try_emplace(KeyOf(mesh.triangles[t][At(k)], mesh.triangles[t][At((k + 1) % 3)]),
                                           std::array<int, 2>{static_cast<int>(t), -1});
      if (!added) it->second[1] = static_cast<int>(t);
    }
  std::vector<bool> used(mesh.triangles.size(), false);
  std::vector<std::array<int, 3>> kept;
  for (size_t t = 0; t < mesh.triangles.size(); ++t) {
    if (used[t]) continue;
    const auto& tri = mesh.triangles[t];
    for (int k = 0; k < 3 && !used[t]; ++k) {
      const int x = tri[At(k)], y = tri[At((k + 1) % 3)], p = tri[At((k + 2) % 3)];
      const auto& pair = sides.at(KeyOf(x, y));
      const int n = pair[0] == static_cast<int>(t) ? pair[1] : pair[0];
      if (n < 0 || used[At(n)]) continue;
      const auto& other = mesh.triangles[At(n)];
      // The neighbour runs the shared side the other way round.
      int q = -1;
      for (int j = 0; j < 3; ++j)
        if (other[At(j)] == y && other[At((j + 1) % 3)] == x) q = other[At((j + 2) % 3)];
      // No match means both triangles run the side in the same direction, so they could not form
      // one consistently wound cell.
      if (q < 0) continue;
      const gp_XY &up = mesh.uv[At(p)], &ux = mesh.uv[At(x)], &uq = mesh.uv[At(q)], &uy = mesh.uv[At(y)];
      // The corners must form a rectangle aligned with the parameter axes. For p (0,0), x (1,0), q
      // (1,1), y (0,1) the first test sees 0, 1, 1, 0 and the second 0, 0, 1, 1; both pass.
      if (!TwoLevels(up.X(), ux.X(), uq.X(), uy.X(), tolerance) ||
          !TwoLevels(up.Y(), ux.Y(), uq.Y(), uy.Y(), tolerance))
        continue;
      const gp_XYZ &a = mesh.nodes[At(p)], &b = mesh.nodes[At(x)], &c = mesh.nodes[At(q)], &d = mesh.nodes[At(y)];
      const double shortest = std::min({Side(a, b), Side(b, c), Side(c, d), Side(d, a)});
      if (!(shortest > 1e-12)) continue;  // a cell at a pole
      const gp_XYZ normal = (b - a).Crossed(d - a);
      const double area = normal.Modulus();
      // Dividing by the normal's length gives the distance of c from the plane of the other three
      // corners. With a, b, d at (0,0,0), (1,0,0), (0,1,0) and c at (1,1,0.02) it is 0.02.
      if (!(area > 1e-300) || std::abs((c - a).Dot(normal)) / area > flatness) continue;
      used[t] = used[At(n)] = true;
      mesh.cells.push_back({p, x, q, y});
    }
    if (!used[t]) kept.push_back(tri);
  }
  mesh.triangles = std::move(kept);
}

// Cuts along c[0]-c[2], while FindCells joined its pair across c[1]-c[3], so the original
// triangles do not come back. The outer sides and the winding stay the same.
void DissolveCells(FaceMesh& mesh) {
  for (const auto& c : mesh.cells) {
    mesh.triangles.push_back({c[0], c[1], c[2]});
    mesh.triangles.push_back({c[2], c[3], c[0]});
  }
  mesh.cells.clear();
}

void LimitCellAspect(FaceMesh& mesh, double ratio) {
  if (!(ratio >= 1) || mesh.cells.empty()) return;
  // Opposite sides of a cell are divided alike, and so is a side two cells
  // share: sides fall into classes, each with one piece count.
  std::unordered_map<EdgeKey, int> classOf;
  UnionFind classes;
  auto classAt = [&](int a, int b) {
    auto [it, added] = classOf.try_emplace(KeyOf(a, b), 0);
    if (added) it->second = classes.Add();
    return it->second;
  };
  for (const auto& c : mesh.cells) {
    classes.Join(classAt(c[0], c[1]), classAt(c[3], c[2]));
    classes.Join(classAt(c[1], c[2]), classAt(c[0], c[3]));
  }
  // Only the entry at a class's root counts, hence the Find before each access.
  std::vector<int> pieces(classes.parent.size(), 1);
  // Dividing one class can make another cell of it too narrow the other
  // way; a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    bool changed = false;
    for (const auto& c : mesh.cells) {
      const gp_XYZ &p0 = mesh.nodes[At(c[0])], &p1 = mesh.nodes[At(c[1])], &p2 = mesh.nodes[At(c[2])],
                   &p3 = mesh.nodes[At(c[3])];
      const double a = (Side(p0, p1) + Side(p3, p2)) / 2, b = (Side(p1, p2) + Side(p0, p3)) / 2;
      if (!(a > 1e-300) || !(b > 1e-300)) continue;
      int& ka = pieces[At(classes.Find(classOf.at(KeyOf(c[0], c[1]))))];
      int& kb = pieces[At(classes.Find(classOf.at(KeyOf(c[1], c[2]))))];
      const double along = (a / ka) / (b / kb);
      int* grow = nullptr;
      int want = 0;
      if (along > ratio) {
        grow = &ka;
        // The fewest pieces that meet the ratio: a = 10, b = 1, ratio 2 and single pieces give 5.
        // The 1e-9 keeps rounding noise from turning an exact 5 into 6.
        want = static_cast<int>(std::ceil(a * kb / (ratio * b) - 1e-9));
      } else if (1 / along > ratio) {
        grow = &kb;
        want = static_cast<int>(std::ceil(b * ka / (ratio * a) - 1e-9));
      }
      want = std::min(want, kMostPieces);
      if (grow && want > *grow) {
        *grow = want;
        changed = true;
      }
    }
    if (!changed) break;
  }
  // New nodes along every divided side, in order from its lower node.
  std::unordered_map<EdgeKey, std::vector<int>> sideNodes;
  auto addNode = [&](const gp_XYZ& position, const gp_XYZ& normal) {
    mesh.nodes.push_back(position);
    mesh.normals.push_back(normal);
    // Keeps uv as long as nodes; the added entries are not real surface parameters.
    if (!mesh.uv.empty()) mesh.uv.resize(mesh.nodes.size());
    return static_cast<int>(mesh.nodes.size() - 1);
  };
  // Each divided side gets its nodes once, and the polygons on both sides of it look them up, so
  // they meet without gaps.
  for (const auto& [key, cls] : classOf) {
    const int k = pieces[At(classes.Find(cls))];
    if (k <= 1) continue;
    const int lo = static_cast<int>(key >> 32), hi = static_cast<int>(key & 0xffffffffu);
    std::vector<int>& made = sideNodes[key];
    for (int i = 1; i < k; ++i) {
      const double s = double(i) / k;
      // Copies: the node lists grow.
      const gp_XYZ a = mesh.nodes[At(lo)], b = mesh.nodes[At(hi)];
      const gp_XYZ na = mesh.normals[At(lo)], nb = mesh.normals[At(hi)];
      made.push_back(addNode(a * (1 - s) + b * s, Unit(na * (1 - s) + nb * s, na)));
    }
  }
  // The i-th node along a side from a towards b (0 and k are its ends).
  auto along = [&](int a, int b, int i, int k) -> int {
    // The ends come first because an undivided side has no entry in sideNodes, and at() would
    // throw. For side 3-7 in 4 pieces, along(7, 3, 1, 4) takes made[2], the node three quarters of
    // the way from 3.
    if (i == 0) return a;
    if (i == k) return b;
    const std::vector<int>& made = sideNodes.at(KeyOf(a, b));
    return a < b ? made[At(i - 1)] : made[At(k - 1 - i)];
  };
  std::vector<std::array<int, 4>> cells;
  for (const auto& c : mesh.cells) {
    const int ka = pieces[At(classes.Find(classOf.at(KeyOf(c[0], c[1]))))];
    const int kb = pieces[At(classes.Find(classOf.at(KeyOf(c[1], c[2]))))];
    if (ka == 1 && kb == 1) {
      cells.push_back(c);
      continue;
    }
    // Grid node (i, j): i along c0 -> c1, j along c0 -> c3.
    std::vector<int> grid(At((ka + 1) * (kb + 1)));
    for (int j = 0; j <= kb; ++j)
      for (int i = 0; i <= ka; ++i) {
        int& slot = grid[At(j * (ka + 1) + i)];
        if (j == 0) slot = along(c[0], c[1], i, ka);
        else if (j == kb) slot = along(c[3], c[2], i, ka);
        else if (i == 0) slot = along(c[0], c[3], j, kb);
        else if (i == ka) slot = along(c[1], c[2], j, kb);
        else {
          const double s = double(i) / ka, t = double(j) / kb;
          const double w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
          gp_XYZ position(0, 0, 0), normal(0, 0, 0);
          for (int m = 0; m < 4; ++m) {
            position += mesh.nodes[At(c[At(m)])] * w[m];
            normal += mesh.normals[At(c[At(m)])] * w[m];
          }
          slot = addNode(position, Unit(normal, mesh.normals[At(c[0])]));
        }
      }
    for (int j = 0; j < kb; ++j)
      for (int i = 0; i < ka; ++i) {
        const int g = j * (ka + 1) + i;
        // Keeps the cell's winding: with ka = 2 each row has 3 nodes, and the first piece is 0, 1,
        // 4, 3.
        cells.push_back({grid[At(g)], grid[At(g + 1)], grid[At(g + ka + 2)], grid[At(g + ka + 1)]});
      }
  }
  mesh.cells = std::move(cells);
  // Triangles beside a divided side take its nodes: a fan from the opposite
  // corner when one side was divided, else from a node at the middle.
  std::vector<std::array<int, 3>> triangles;
  for (const auto& t : mesh.triangles) {
    std::array<int, 3> count{1, 1, 1};
    int divided = 0, which = 0;
    for (int k = 0; k < 3; ++k) {
      const auto it = classOf.find(KeyOf(t[At(k)], t[At((k + 1) % 3)]));
      if (it != classOf.end()) count[At(k)] = pieces[At(classes.Find(it->second))];
      if (count[At(k)] > 1) ++divided, which = k;
    }
    if (divided == 0) {
      triangles.push_back(t);
      continue;
    }
    std::vector<int> ring;
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < count[At(k)]; ++i) ring.push_back(along(t[At(k)], t[At((k + 1) % 3)], i, count[At(k)]));
    int hub = -1;
    // With one side divided into 3, the ring has 5 nodes; the two segments touching the opposite
    // corner are skipped, leaving 3 triangles. With more sides divided, every corner ends a
    // divided side, and a fan from it would flatten triangles onto that side.
    if (divided == 1) {
      hub = t[At((which + 2) % 3)];
    } else {
      gp_XYZ position(0, 0, 0), normal(0, 0, 0);
      for (int v : t) {
        position += mesh.nodes[At(v)] / 3;
        normal += mesh.normals[At(v)];
      }
      hub = addNode(position, Unit(normal, mesh.normals[At(t[0])]));
    }
    for (size_t i = 0; i < ring.size(); ++i) {
      const int a = ring[i], b = ring[(i + 1) % ring.size()];
      if (a != hub && b != hub) triangles.push_back({hub, a, b});
    }
  }
  mesh.triangles = std::move(triangles);
}

}  // namespace kern::detail
