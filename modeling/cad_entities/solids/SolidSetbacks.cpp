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

kern::Outcome BlendSettingBack(kern::BodyPtr& body, const BlendMaker& blend, const std::vector<kern::Ref>& edges,
                               double setback, bool rounded, bool* cornersFailed) {
  if (!body) return kern::Fail(kern::err::EmptyBody);
  kern::BodyPtr blended;
  kern::Outcome outcome = blend(*body, blended);
  if (!outcome.ok()) return outcome;
  if (setback != 0 && !MarkSharedVertices(edges).empty()) {
    kern::BodyPtr result;
    outcome = kern::SetBackCorners(*body, *blended, edges, std::fabs(setback), rounded, result);
    if (!outcome.ok()) {
      if (cornersFailed) *cornersFailed = true;
      return outcome;
    }
    blended = std::move(result);
  }
  body = std::move(blended);
  return outcome;
}
