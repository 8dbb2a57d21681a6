#include "cad_entities/solids/SolidSetbacks.h"

#include <algorithm>
#include <cmath>

#include "kernel/SetbackCorners.h"
#include "kernel/Topology.h"

std::vector<kern::Ref> MarkSharedVertices(const std::vector<kern::Ref>& edges) {
  std::vector<kern::Ref> shared;
  kern::Body* body = edges.empty() ? nullptr : edges.front().owner;
  if (!body) return shared;
  for (const kern::Ref& vertex : kern::Vertices(*body)) {
    int touching = 0;
    for (const kern::Ref& edge : kern::VertexEdges(vertex))
      if (std::find(edges.begin(), edges.end(), edge) != edges.end()) ++touching;
    if (touching > 1) shared.push_back(vertex);
  }
  return shared;
}

kern::Outcome SetBackSharedCorners(const kern::Body& sharp, const std::vector<kern::Ref>& edges, double setback,
                                   bool rounded, kern::BodyPtr& blended) {
  if (MarkSharedVertices(edges).empty() || !blended) return {};
  kern::BodyPtr result;
  const kern::Outcome outcome = kern::SetBackCorners(sharp, *blended, edges, std::fabs(setback), rounded, result);
  if (outcome.ok()) blended = std::move(result);
  return outcome;
}
