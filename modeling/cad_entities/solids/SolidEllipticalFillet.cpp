#include "cad_entities/solids/SolidEllipticalFillet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "kernel/Blends.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr int kFirstCode = 1;
constexpr int kSecondCode = 2;
constexpr int kSolidEllipticalFilletChainCode = 11;
constexpr int kSolidEllipticalFilletReversedCode = 16;
constexpr double kInvertSet = 0.0001;
// Of a neighbour's reach: how nearly it lies in a face's plane.
constexpr double kInPlane = 1e-7;

double Apart(const kern::Pt& p, const kern::Pt& q) { return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z); }

// For each edge of a smooth chain, in order along it, whether it runs
// against the way the chain's edge at `at` runs; so that a record's two
// distances keep to their sides all along its chain. The chain's own way
// runs from its first edge towards the next.
std::vector<bool> AgainstChain(const std::vector<kern::Ref>& chain, std::size_t at) {
  const std::size_t n = chain.size();
  std::vector<kern::Pt> starts(n), ends(n);
  for (std::size_t i = 0; i < n; ++i) {
    kern::EdgePointAt(chain[i], 0, starts[i]);
    kern::EdgePointAt(chain[i], 1, ends[i]);
  }
  const auto nearer = [](const kern::Pt& p, const kern::Pt& q, const kern::Pt& to) { return Apart(p, to) < Apart(q, to); };
  std::vector<bool> backwards(n, false);
  if (n > 1)
    backwards[0] = std::min(Apart(starts[0], starts[1]), Apart(starts[0], ends[1])) <
                   std::min(Apart(ends[0], starts[1]), Apart(ends[0], ends[1]));
  for (std::size_t i = 1; i < n; ++i) {
    const kern::Pt& lead = backwards[i - 1] ? starts[i - 1] : ends[i - 1];
    backwards[i] = nearer(ends[i], starts[i], lead);
  }
  std::vector<bool> against(n);
  for (std::size_t i = 0; i < n; ++i) against[i] = backwards[i] != backwards[at];
  return against;
}

// A chained record's smooth chain and where its own edge lies in it; no
// edges where the record blends its edge alone.
struct RecordChain {
  std::vector<kern::Ref> edges;
  std::size_t at = 0;
};

std::vector<RecordChain> Chains(const std::vector<kern::EllipticalEdge>& specs, const std::vector<bool>& chained) {
  std::vector<RecordChain> chains(specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    std::vector<kern::Ref> chain;
    if (!chained[i] || !kern::SmoothChain(specs[i].edge, chain).ok() || chain.size() < 2) continue;
    const std::size_t at = static_cast<std::size_t>(std::find(chain.begin(), chain.end(), specs[i].edge) - chain.begin());
    if (at < chain.size()) chains[i] = {std::move(chain), at};
  }
  return chains;
}

// The specs with every chained record's edge standing for its smooth chain,
// each edge once.
std::vector<kern::EllipticalEdge> Chained(const std::vector<kern::EllipticalEdge>& specs,
                                          const std::vector<RecordChain>& chains) {
  std::vector<kern::EllipticalEdge> out;
  const auto add = [&out](const kern::EllipticalEdge& spec) {
    for (const kern::EllipticalEdge& held : out)
      if (held.edge == spec.edge) return;
    out.push_back(spec);
  };
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const std::vector<kern::Ref>& chain = chains[i].edges;
    if (chain.empty()) {
      add(specs[i]);
      continue;
    }
    const std::vector<bool> against = AgainstChain(chain, chains[i].at);
    for (std::size_t k = 0; k < chain.size(); ++k)
      add(against[k] ? kern::EllipticalEdge{chain[k], specs[i].right, specs[i].left}
                     : kern::EllipticalEdge{chain[k], specs[i].left, specs[i].right});
  }
  return out;
}

double Along(const kern::Pt& from, const kern::Pt& to, const kern::Pt& direction) {
  return (to.x - from.x) * direction.x + (to.y - from.y) * direction.y + (to.z - from.z) * direction.z;
}

// Whether the chain edge next to the edge's end keeps to the plane of one of
// the edge's faces and turns into the material away from the other, as the
// rim an earlier blend leaves on a face does. A straight run-on across it
// then takes only what the chain's sections would; across a straight
// neighbour (whose faces need not hold the section) or one turning out of
// the material it would cut into the body beyond.
bool TurnsIntoTheMaterial(const kern::Ref& edge, const kern::Pt& end, const kern::Ref& neighbour) {
  kern::Pt a, b, middle;
  if (!kern::EdgePointAt(neighbour, 0, a).ok() || !kern::EdgePointAt(neighbour, 1, b).ok() ||
      !kern::EdgePointAt(neighbour, 0.5, middle).ok())
    return false;
  const kern::Pt& far = Apart(a, end) < Apart(b, end) ? b : a;
  const double tolerance = kInPlane * Apart(far, end);
  const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
  if (faces.size() != 2 || !(tolerance > 0)) return false;
  // Of each face: how far the neighbour's far end and middle lie out of it.
  double out[2][2] = {};
  for (std::size_t k = 0; k < 2; ++k) {
    kern::Pt foot, normal;
    double u = 0, v = 0;
    if (!kern::ClosestPointOnFace(faces[k], end, foot, u, v).ok() || !kern::FaceNormalAt(faces[k], u, v, normal).ok())
      return false;
    out[k][0] = Along(end, far, normal);
    out[k][1] = Along(end, middle, normal);
  }
  const auto inPlane = [&](std::size_t k) { return std::fabs(out[k][0]) < tolerance && std::fabs(out[k][1]) < tolerance; };
  const auto inside = [&](std::size_t k) { return out[k][0] < -tolerance && out[k][1] < -tolerance; };
  return (inPlane(0) && inside(1)) || (inPlane(1) && inside(0));
}

// How far the edge's blend runs on past its end nearest the chain edge next
// to it: as far along its own way as that neighbour reaches (across the rim
// of an earlier blend, to where the corner was), where it turns into the
// material; otherwise 0.
double RunOnOver(const kern::Ref& edge, const kern::Pt& end, const kern::Pt& other, const kern::Ref& neighbour) {
  kern::Pt a, b;
  if (!TurnsIntoTheMaterial(edge, end, neighbour)) return 0;
  if (!kern::EdgePointAt(neighbour, 0, a).ok() || !kern::EdgePointAt(neighbour, 1, b).ok()) return 0;
  const double length = Apart(end, other);
  if (!(length > 0)) return 0;
  const kern::Pt& far = Apart(a, end) < Apart(b, end) ? b : a;
  const kern::Pt way{(end.x - other.x) / length, (end.y - other.y) / length, (end.z - other.z) / length};
  return std::max(0.0, Along(end, far, way));
}

// The specs with each chained record's edge run on past its ends over the
// chain edges next to it, so that where its chain cannot be blended its
// blend still reaches across the earlier blend it ends on. Empty where no
// edge runs on.
std::vector<kern::EllipticalEdge> RunOn(std::vector<kern::EllipticalEdge> specs, const std::vector<RecordChain>& chains) {
  bool any = false;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const std::vector<kern::Ref>& chain = chains[i].edges;
    if (chain.empty()) continue;
    kern::Pt start, end;
    if (!kern::EdgePointAt(specs[i].edge, 0, start).ok() || !kern::EdgePointAt(specs[i].edge, 1, end).ok()) continue;
    for (const std::size_t k : {chains[i].at - 1, chains[i].at + 1}) {
      if (k >= chain.size()) continue;  // (at - 1 wraps round past the first)
      kern::Pt a, b;
      if (!kern::EdgePointAt(chain[k], 0, a).ok() || !kern::EdgePointAt(chain[k], 1, b).ok()) continue;
      const bool atEnd = std::min(Apart(end, a), Apart(end, b)) < std::min(Apart(start, a), Apart(start, b));
      double& runOn = atEnd ? specs[i].runOnEnd : specs[i].runOnStart;
      runOn = atEnd ? RunOnOver(specs[i].edge, end, start, chain[k]) : RunOnOver(specs[i].edge, start, end, chain[k]);
      any = any || runOn > 0;
    }
  }
  if (!any) specs.clear();
  return specs;
}

}  // namespace

kern::Outcome EllipticalFillet(SolidClass* feature, kern::BodyPtr& body) {
  if (!feature || !body) return AcisFailure();
  const bool invert = std::fabs(feature->data.params[6]) > kInvertSet;
  std::vector<kern::EllipticalEdge> specs;
  std::vector<bool> chained;
  double lastDistance = 0;
  if (const std::vector<SolidFeature>* records = feature->FeatureRecords()) {
    for (const SolidFeature& record : *records) {
      std::int32_t id = -1, f1 = -1, f2 = -1, reversed = 0, chain = 0;
      double a = 0, b = 0;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      record.GetParam(kFaceId1Code, &f1, nullptr);
      record.GetParam(kFaceId2Code, &f2, nullptr);
      record.GetParam(kFirstCode, nullptr, &a);
      record.GetParam(kSecondCode, nullptr, &b);
      record.GetParam(kSolidEllipticalFilletReversedCode, &reversed, nullptr);
      record.GetParam(kSolidEllipticalFilletChainCode, &chain, nullptr);
      const kern::Ref edge = FindRecordEdge(body.get(), id, f1, f2);
      if (edge.IsNull()) return AcisFailure(LanguageText(kFilletNoEdgesText).c_str());
      lastDistance = std::fabs(a);  // the gathered distance: code 1 as the record holds it
      if ((reversed != 0) != invert) std::swap(a, b);
      specs.push_back({edge, std::fabs(a), std::fabs(b)});
      chained.push_back(chain != 0);
    }
  }
  if (specs.empty()) return AcisFailure(LanguageText(kFilletNoEdgesText).c_str());

  // Edges meeting at a vertex make one network: blended together, each
  // corner set back by the distance (clear of the blends' own corner) and
  // patched; where that cannot be made, the blends meet in their union, each
  // edge alone. Otherwise a record asking for it blends its edge's whole
  // smooth chain, so that a blend run into one made before carries on round
  // it. Where the chain cannot be blended (a distance past a bend of it),
  // the edges alone are, each run on across the earlier blend it ends on so
  // that the two meet in their union rather than leaving a step; where that
  // cannot be made either, the edges alone as they end.
  std::vector<kern::Ref> edges;
  double reach = 0;
  for (const kern::EllipticalEdge& spec : specs) {
    edges.push_back(spec.edge);
    reach = std::max({reach, spec.left, spec.right});
  }
  const auto blend = [&](const kern::Body& sharp, kern::BodyPtr& out) { return kern::EllipticalBlend(sharp, specs, out); };
  const bool network = !MarkSharedVertices(edges).empty();
  if (network) {
    const kern::Outcome made = BlendSettingBack(body, blend, edges, NetworkSetback(lastDistance, reach), true, nullptr);
    if (made.ok() || AcisInterrupted(made)) return made;
  }
  kern::BodyPtr result;
  kern::Outcome outcome;
  std::optional<std::string> chainLeft;  // why the chains could not be blended
  if (!network) {
    const std::vector<RecordChain> chains = Chains(specs, chained);
    const std::vector<kern::EllipticalEdge> whole = Chained(specs, chains);
    if (whole.size() > specs.size()) {
      outcome = kern::EllipticalBlend(*body, whole, result);
      if (outcome.ok() || AcisInterrupted(outcome)) {
        if (outcome.ok()) body = std::move(result);
        return outcome;
      }
      chainLeft = outcome.text;
      if (const std::vector<kern::EllipticalEdge> runOn = RunOn(specs, chains); !runOn.empty()) {
        outcome = kern::EllipticalBlend(*body, runOn, result);
        if (AcisInterrupted(outcome)) return outcome;
        if (outcome.ok()) {
          body = std::move(result);
          AcisReportWithReason(LanguageText(kChainLeftText).c_str(), *chainLeft);
          return outcome;
        }
      }
    }
  }
  outcome = kern::EllipticalBlend(*body, specs, result);
  if (outcome.ok()) {
    body = std::move(result);
    if (chainLeft) AcisReportWithReason(LanguageText(kChainLeftText).c_str(), *chainLeft);
  }
  return outcome;
}
