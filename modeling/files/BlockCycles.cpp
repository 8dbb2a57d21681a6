#include "files/BlockCycles.h"

#include <algorithm>

std::unordered_map<const EntData*, int> BlockComponents(const BlockReferenceGraph& graph) {
  // Tarjan's algorithm with an explicit stack of (node, next edge).
  std::unordered_map<const EntData*, int> node;
  std::vector<const std::vector<const EntData*>*> edges;
  const auto indexOf = [&](const EntData* d) {
    const auto [at, added] = node.emplace(d, static_cast<int>(edges.size()));
    if (added) edges.push_back(nullptr);
    return at->second;
  };
  for (const auto& [from, to] : graph) edges[static_cast<std::size_t>(indexOf(from))] = &to;
  for (const auto& entry : graph)
    for (const EntData* d : entry.second) indexOf(d);
  const std::size_t n = edges.size();
  std::vector<int> order(n, -1), low(n, 0), component(n, -1);
  std::vector<char> onStack(n, 0);
  std::vector<int> stack;
  std::vector<std::pair<int, std::size_t>> walk;
  int counter = 0, components = 0;
  // Walked in the graph's order, so that components are numbered the same
  // on every run.
  std::vector<int> roots;
  roots.reserve(n);
  for (const auto& [from, to] : graph) roots.push_back(node.at(from));
  for (const int root : roots) {
    if (order[static_cast<std::size_t>(root)] >= 0) continue;
    walk.emplace_back(root, 0);
    while (!walk.empty()) {
      auto& [v, next] = walk.back();
      const auto sv = static_cast<std::size_t>(v);
      if (next == 0 && order[sv] < 0) {
        order[sv] = low[sv] = counter++;
        stack.push_back(v);
        onStack[sv] = 1;
      }
      const std::vector<const EntData*>* out = edges[sv];
      if (out && next < out->size()) {
        const int w = node.at((*out)[next++]);
        const auto sw = static_cast<std::size_t>(w);
        if (order[sw] < 0) {
          walk.emplace_back(w, 0);
        } else if (onStack[sw]) {
          low[sv] = std::min(low[sv], order[sw]);
        }
        continue;
      }
      if (low[sv] == order[sv]) {
        int w = -1;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[static_cast<std::size_t>(w)] = 0;
          component[static_cast<std::size_t>(w)] = components;
        } while (w != v);
        ++components;
      }
      const int finished = v;
      walk.pop_back();
      if (!walk.empty()) {
        const auto parent = static_cast<std::size_t>(walk.back().first);
        low[parent] = std::min(low[parent], low[static_cast<std::size_t>(finished)]);
      }
    }
  }
  std::unordered_map<const EntData*, int> result;
  result.reserve(n);
  for (const auto& [d, i] : node)
    if (component[static_cast<std::size_t>(i)] >= 0) result.emplace(d, component[static_cast<std::size_t>(i)]);
  return result;
}
