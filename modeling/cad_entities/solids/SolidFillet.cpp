/*
 * Rounds the edges named in a feature's records on a copy of the parent's body and gives the
 * result to the feature. RebuildFilletFeature chooses the method from S4, S2, params and S1; the
 * methods here look up the recorded edges, give them radii and call the kernel. When the usual
 * call fails, some of them go through further attempts, down to a run with relaxed tolerances.
 * Edge references belong to one body, so an attempt on another copy looks its edges up again. The
 * feature's body is replaced only after an attempt has succeeded.
 */
#include "cad_entities/solids/SolidFillet.h"

#include <algorithm>
#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidEllipticalFillet.h"
#include "cad_entities/solids/SolidFixedWidth.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "kernel/Blends.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

// Codes 1, 2 and 11 are the fields that SetChamferParams and SetBlendParams write as kValue1,
// kValue2 and kChain; the two sets must change together.
constexpr int kRadiusCode = 1;
constexpr int kEndRadiusCode = 2;
constexpr int kSolidFilletChainCode = 11;
constexpr std::int16_t kTwoEndForm = 4;
constexpr std::int16_t kHelpEdgeForm = 20;
constexpr std::int16_t kHoldLineForm = 21;
constexpr std::int16_t kByRecordForm = 22;
constexpr double kScaledAttempt = 0.1;
// Limit on the cosine between two face normals, which admits about 0.0006 degrees either side of a
// right angle.
constexpr double kRightAngleCosine = 0.00001;
constexpr const char* kSolidFilletRemoteInts = "bl_remote_ints";

// The defaults stand for absent values: FindRecordEdge takes a negative face id as no face.
struct SolidFilletRecord {
  std::int32_t edgeId = -1, face1 = -1, face2 = -1;
  double radius = 0, endRadius = 0;
  bool chain = false;
};

SolidFilletRecord SolidFilletRead(const SolidFeature& feature) {
  SolidFilletRecord r;
  std::int32_t chain = 0;
  // The record's own id is the id of the edge to round.
  feature.GetParam(SolidFeature::kFeatureIdCode, &r.edgeId, nullptr);
  feature.GetParam(kFaceId1Code, &r.face1, nullptr);
  feature.GetParam(kFaceId2Code, &r.face2, nullptr);
  feature.GetParam(kRadiusCode, nullptr, &r.radius);
  feature.GetParam(kEndRadiusCode, nullptr, &r.endRadius);
  feature.GetParam(kSolidFilletChainCode, &chain, nullptr);
  r.chain = chain != 0;
  return r;
}

std::vector<SolidFilletRecord> Records(SolidClass* feature) {
  std::vector<SolidFilletRecord> out;
  if (const std::vector<SolidFeature>* list = feature->FeatureRecords())
    for (const SolidFeature& f : *list) out.push_back(SolidFilletRead(f));
  return out;
}

void SolidFilletAddOnce(std::vector<kern::Ref>& list, const kern::Ref& edge) {
  // Keeps the first occurrence and the order; edges reached by several chains must be handed to
  // the kernel once.
  if (std::find(list.begin(), list.end(), edge) == list.end()) list.push_back(edge);
}

kern::Outcome SolidFilletUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// The tolerances of a relaxed run, put back when it ends.
class RelaxedTolerances {
 public:
  // The initialisers run before the constructor body, so the former tolerances are saved before
  // they are changed.
  RelaxedTolerances() : abs_(kern::ResAbs()), fit_(kern::ResFit()) {
    kern::SetResAbs(kFilletRelaxedResAbs);
    kern::SetResFit(kFilletRelaxedResFit);
  }
  ~RelaxedTolerances() {
    kern::SetResAbs(abs_);
    kern::SetResFit(fit_);
  }
  RelaxedTolerances(const RelaxedTolerances&) = delete;
  RelaxedTolerances& operator=(const RelaxedTolerances&) = delete;

 private:
  double abs_, fit_;
};

// "bl_remote_ints" switched on for one kernel call when asked.
class SolidFilletRemoteIntersections {
 public:
  explicit SolidFilletRemoteIntersections(bool on) : on_(on) {
    if (on_) kern::SetOption(kSolidFilletRemoteInts, 1);
  }
  ~SolidFilletRemoteIntersections() {
    // Switches the option to 0 and not back to an earlier value, so two of these scopes must not
    // be nested.
    if (on_) kern::SetOption(kSolidFilletRemoteInts, 0);
  }
  SolidFilletRemoteIntersections(const SolidFilletRemoteIntersections&) = delete;
  SolidFilletRemoteIntersections& operator=(const SolidFilletRemoteIntersections&) = delete;

 private:
  bool on_;
};

kern::Outcome FilletAll(kern::BodyPtr& body, const std::vector<kern::FilletEdge>& specs) {
  kern::BodyPtr result;
  kern::Outcome outcome = kern::Fillet(*body, specs, result);
  // On failure the caller's body is left in place, which lets a later attempt still use it.
  if (outcome.ok()) body = std::move(result);
  return outcome;
}

std::vector<kern::FilletEdge> WithRadius(const std::vector<kern::Ref>& edges, double radius) {
  std::vector<kern::FilletEdge> specs;
  for (const kern::Ref& edge : edges) specs.push_back({edge, radius, radius});
  return specs;
}

// The fresh copy of the parent's body an attempt starts from.
bool SolidFilletFreshCopy(EntData* parent, kern::BodyPtr& body) {
  // Copied into a local first, so a failed copy leaves the caller's body as it was.
  kern::BodyPtr copy;
  if (!CopyAcisBody(parent, copy)) return false;
  body = std::move(copy);
  return true;
}

}  // namespace

kern::Ref FindEdgeBetweenFaces(kern::Body* body, int faceId1, int faceId2) {
  const kern::Ref face1 = FindFaceById(body, faceId1, false);
  const kern::Ref face2 = FindFaceById(body, faceId2, false);
  // Both faces must still exist; otherwise the answer is a null reference.
  if (face1.IsNull() || face2.IsNull()) return {};
  for (const kern::Ref& edge : kern::Edges(*body)) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    const bool on1 = std::find(faces.begin(), faces.end(), face1) != faces.end();
    const bool on2 = std::find(faces.begin(), faces.end(), face2) != faces.end();
    // Two faces can share several edges; the first in the kernel's order is taken.
    if (on1 && on2) return edge;
  }
  return {};
}

// The edge id is tried first. If it is no longer found, the two face ids recorded with it locate
// the edge instead, provided neither is negative.
kern::Ref FindRecordEdge(kern::Body* body, std::int32_t edgeId, std::int32_t faceId1, std::int32_t faceId2) {
  if (!body) return {};
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  if (!edge.IsNull()) return edge;
  if (faceId1 < 0 || faceId2 < 0) return {};
  return FindEdgeBetweenFaces(body, faceId1, faceId2);
}

void GatherFilletEdges(SolidClass* feature, kern::Body* body, std::vector<kern::Ref>& edges, double& radius) {
  for (const SolidFilletRecord& r : Records(feature)) {
    // Set before the edge is looked up, so the radius of the last record is what the caller gets,
    // even if that record's edge is missing. Without records it stays as the caller set it.
    radius = r.radius;
    const kern::Ref edge = FindRecordEdge(body, r.edgeId, r.face1, r.face2);
    if (edge.IsNull()) continue;
    if (!r.chain) {
      SolidFilletAddOnce(edges, edge);
      continue;
    }
    std::vector<kern::Ref> chain;
    // A chain that cannot be traced drops its record, while an empty chain falls back to the edge
    // alone.
    if (!kern::SmoothChain(edge, chain).ok()) continue;
    if (chain.empty()) SolidFilletAddOnce(edges, edge);
    for (const kern::Ref& item : chain) SolidFilletAddOnce(edges, item);
  }
}

// The count is complete only when the answer is 0, because the loop stops at the first different
// radius: 2, 2, 3, 3 answers 1 with a count of 3. Radii are compared exactly.
short RecordRadiiDiffer(SolidClass* feature, int& count) {
  count = 0;
  bool first = true;
  double radius = 0;
  for (const SolidFilletRecord& r : Records(feature)) {
    ++count;
    if (first) {
      radius = r.radius;
      first = false;
    } else if (r.radius != radius) {
      return 1;
    }
  }
  return 0;
}

short NeedsFilletsByRecord(SolidClass* feature) {
  int count = 0;
  if (RecordRadiiDiffer(feature, count)) return 1;
  // With a single record there is nothing to treat separately, so S4 of 22 has no effect.
  if (count <= 1) return 0;
  return feature->data.S4 == kByRecordForm ? 1 : 0;
}

// Tests only the first edge, and only at parameter 0; the others are taken to be like it.
short IsRightAngleEdge(kern::Body* body, const std::vector<kern::Ref>& edges) {
  if (!body || edges.empty()) return 0;
  int id1 = -1, id2 = -1;
  if (!GetEdgeFaceIds(edges.front(), &id1, &id2)) return 0;
  if (FindFaceById(body, id1, false).IsNull() || FindFaceById(body, id2, false).IsNull()) return 0;
  kern::Pt a, b;
  if (!kern::EdgeFaceNormals(edges.front(), 0.0, a, b).ok()) return 0;
  // The dot product is the cosine for unit normals, and its absolute value makes the test
  // independent of which way they point.
  return std::abs(a.x * b.x + a.y * b.y + a.z * b.z) < kRightAngleCosine ? 1 : 0;
}

kern::Outcome SetConstFilletsByRecord(SolidClass* feature, kern::BodyPtr& body, int attempt, bool* cornersFailed) {
  std::vector<kern::FilletEdge> specs;
  std::vector<kern::Ref> blended;  // every edge given a radius, chains included
  for (const SolidFilletRecord& r : Records(feature)) {
    const kern::Ref edge = FindRecordEdge(body.get(), r.edgeId, r.face1, r.face2);
    // An edge an earlier record's chain already rounds keeps that radius.
    if (edge.IsNull() || std::find(blended.begin(), blended.end(), edge) != blended.end()) continue;
    std::vector<kern::Ref> chain;
    // Only attempt 0 follows chains. Assigning the edge also discards anything a failed chain
    // search left in the list.
    if (!(r.chain && attempt == 0 && kern::SmoothChain(edge, chain).ok() && !chain.empty())) chain = {edge};
    for (const kern::Ref& item : chain) {
      // A chain may run into edges that are already rounded: if B has radius 2 and a later chain
      // B, C asks for 3, only C gets 3.
      if (std::find(blended.begin(), blended.end(), item) != blended.end()) continue;
      blended.push_back(item);
      specs.push_back({item, r.radius, r.radius});
    }
  }
  if (specs.empty()) return SolidFilletUnavailable(kFilletNoEdgesText);
  // Corners where rounded edges meet take the kernel's own corner, unless
  // the first attempt sets them back along their edges.
  return BlendSettingBack(
      body, [&](const kern::Body& sharp, kern::BodyPtr& out) { return kern::Fillet(sharp, specs, out); }, blended,
      attempt == 0 ? feature->data.params[1] : 0, true, cornersFailed);
}

kern::Outcome TwoEndRadiusChainBlend(SolidClass* feature, kern::BodyPtr& body) {
  std::vector<kern::Ref> list;
  double start = 0, end = 0;
  // The record's first radius lies at its edge's start: the law runs along
  // the chain the way that edge does.
  kern::Ref lead;
  for (const SolidFilletRecord& r : Records(feature)) {
    // The last record supplies both radii, while lead is the last edge that was actually found.
    start = r.radius;
    end = r.endRadius;
    const kern::Ref edge = FindRecordEdge(body.get(), r.edgeId, r.face1, r.face2);
    if (edge.IsNull()) continue;
    lead = edge;
    std::vector<kern::Ref> chain;
    if (kern::SmoothChain(edge, chain).ok() && !chain.empty()) {
      for (const kern::Ref& item : chain) SolidFilletAddOnce(list, item);
    } else {
      SolidFilletAddOnce(list, edge);
    }
  }
  // Unless the feature is of the two-end form the radius is constant along the chain, which is
  // what allows the other methods to fall back on this one.
  if (feature->data.S1 != kTwoEndForm) end = start;
  if (list.empty()) return SolidFilletUnavailable(kFilletNoEdgesText);
  // The radius runs along one spine: the edges must be one smooth chain.
  std::vector<kern::Ref> spine;
  if (!kern::SmoothChain(list.front(), spine).ok()) return SolidFilletUnavailable(kFilletChainText);
  // One edge outside the chain of the first refuses the whole rounding.
  for (const kern::Ref& edge : list)
    if (std::find(spine.begin(), spine.end(), edge) == spine.end()) return SolidFilletUnavailable(kFilletChainText);
  // Written as a negation so that a radius that is not a number is refused along with zero and
  // negative ones.
  if (!(start > 0) || !(end > 0)) return SolidFilletUnavailable(kFilletRadiusText);
  // The collected list serves only the checks above; the kernel gets a single entry for lead with
  // both radii.
  return FilletAll(body, {{lead, start, end}});
}

// Answers 1 only when the body has been replaced. After 0 the outcome may be unset or a failure,
// so the caller uses it only on 1.
short RightAngleWidthFillet(SolidClass* feature, kern::BodyPtr& body, kern::Outcome& outcome) {
  std::vector<kern::Ref> edges;
  double radius = 0;
  GatherFilletEdges(feature, body.get(), edges, radius);
  if (!IsRightAngleEdge(body.get(), edges)) return 0;
  // The chord of radius times the square root of two across the right angle,
  // kept along the edges whatever their faces do.
  const double width = radius * std::sqrt(2.0);
  std::vector<kern::FilletEdge> specs;
  for (const kern::Ref& edge : edges) {
    double angle = 0;
    // Each edge gets a radius from its own angle, taken at 0.5; one edge without a usable angle
    // gives up the whole attempt before the kernel is called.
    if (!EdgeNormalAngle(edge, 0.5, angle)) {
      outcome = SolidFilletUnavailable(kFixedWidthFlatText);
      return 0;
    }
    const double r = RadiusForChord(width, angle);
    specs.push_back({edge, r, r});
  }
  outcome = FilletAll(body, specs);
  return outcome.ok() ? 1 : 0;
}

kern::Outcome HelpEdgeFillet(SolidClass* feature, kern::BodyPtr& body) {
  std::vector<kern::Ref> edges;
  double radius = 0;
  GatherFilletEdges(feature, body.get(), edges, radius);
  if (edges.empty()) return SolidFilletUnavailable(kFilletNoEdgesText);
  // The help edge only picks one of several roundings where the radius
  // allows more; the kernel's rounding has one per edge, so the chain is
  // rounded with the last record's radius, in one attempt.
  SolidFilletRemoteIntersections remote(feature->data.S3 != 0);
  // The radius is used by its magnitude here, whereas the constant radius method passes it with
  // its sign.
  return FilletAll(body, WithRadius(edges, std::fabs(radius)));
}

// Up to four attempts in turn: at full size, at a tenth of the size, as one smooth chain, and by
// constant width on a right-angled edge. The first success ends the series.
kern::Outcome ConstantRadiusFillet(SolidClass* feature, EntData* parent, kern::BodyPtr& body) {
  std::vector<kern::Ref> edges;
  double radius = 0;
  GatherFilletEdges(feature, body.get(), edges, radius);
  if (edges.empty()) return SolidFilletUnavailable(kFilletNoEdgesText);
  kern::Outcome outcome;
  {
    // The block ends the option's scope before the scaled attempt opens its own.
    SolidFilletRemoteIntersections remote(feature->data.S3 != 0);
    outcome = FilletAll(body, WithRadius(edges, radius));
  }
  if (outcome.ok() || AcisInterrupted(outcome)) return outcome;

  // At a tenth of the size, on a fresh copy.
  bool retry = true;
  kern::BodyPtr scaled;
  if (!SolidFilletFreshCopy(parent, scaled)) {
    // If the parent cannot be copied here, the remaining attempts are skipped and the first
    // failure is answered.
    retry = false;
  } else {
    ScaleBodyGeometry(scaled.get(), kScaledAttempt);
    std::vector<kern::Ref> scaledEdges;
    double scaledRadius = 0;
    // The edges are gathered again because those found above belong to the unscaled body.
    GatherFilletEdges(feature, scaled.get(), scaledEdges, scaledRadius);
    kern::Outcome attempt;
    {
      SolidFilletRemoteIntersections remote(true);
      attempt = scaledEdges.empty() ? SolidFilletUnavailable(kFilletNoEdgesText)
                                    : FilletAll(scaled, WithRadius(scaledEdges, scaledRadius * kScaledAttempt));
    }
    if (AcisInterrupted(attempt)) return attempt;
    if (attempt.ok()) {
      ScaleBodyGeometry(scaled.get(), 1 / kScaledAttempt);
      body = std::move(scaled);
      return attempt;
    }
  }

  if (retry) {
    kern::BodyPtr chain;
    if (SolidFilletFreshCopy(parent, chain)) {
      // A failure here is not stored, so the outcome still describes the full-size attempt.
      const kern::Outcome attempt = TwoEndRadiusChainBlend(feature, chain);
      if (AcisInterrupted(attempt)) return attempt;
      if (attempt.ok()) {
        body = std::move(chain);
        return attempt;
      }
    }
    kern::Outcome width;
    // Works on the caller's body, which is still unrounded because FilletAll replaces it only on
    // success. The first failure is overwritten only when this succeeds.
    if (RightAngleWidthFillet(feature, body, width)) outcome = width;
  }
  return outcome;
}

// Both 0 and 1 in params[2] mean an ordinary fillet, by exact comparison; 2 would make it a
// two-distance one, provided S2 is 0 and S4 is neither 20 nor 21.
bool IsTwoDistanceFillet(const SolidClass& feature) {
  const SolidData& d = feature.data;
  return d.S4 != kHoldLineForm && d.S4 != kHelpEdgeForm && d.S2 == 0 && d.params[2] != 0 && d.params[2] != 1;
}

short RebuildFilletFeature(SolidClass* feature) {
  if (!feature) return 0;
  // Cleared before the first attempt, as the tests for an interrupt below decide whether to go on.
  AcisClearInterrupt();
  EntData* parent = nullptr;
  if (!LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &parent) || !parent) return 0;
  kern::BodyPtr work;
  if (!SolidFilletFreshCopy(parent, work)) return 0;

  const SolidData& d = feature->data;
  kern::Outcome outcome;
  // Runs one attempt once more on a fresh copy with the relaxed tolerances.
  auto relaxedRun = [&](auto&& attempt) {
    // If no fresh copy can be had, the earlier failure stays in outcome and is what gets reported.
    if (!SolidFilletFreshCopy(parent, work)) return;
    {
      // The inner block restores the normal tolerances before the body is made tolerant.
      RelaxedTolerances relaxed;
      outcome = attempt();
    }
    if (outcome.ok()) MakeBodyTolerant(work.get());
  };

  // The first match wins, so the order matters: S4 of 21 means a hold line even if S2 is set, and
  // params[2] of 2 with S2 of 0 takes the two-distance branch even if S1 is 4.
  if (d.S4 == kHoldLineForm) {
    EntData* guide = nullptr;
    // The guide is the second parent under the fillet link and stays null when there is none.
    LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 2, &guide);
    outcome = HoldLineFillet(feature, guide, work);
  } else if (d.S4 == kHelpEdgeForm) {
    outcome = HelpEdgeFillet(feature, work);
  } else if (d.S2 != 0) {
    outcome = FixedWidthBlend(feature, work, false);
  } else if (IsTwoDistanceFillet(*feature)) {
    outcome = EllipticalFillet(feature, work);
  } else if (d.S1 == kTwoEndForm) {
    outcome = TwoEndRadiusChainBlend(feature, work);
  } else if (NeedsFilletsByRecord(feature) || d.params[1] != 0) {
    // A corner that cannot be set back keeps the blends' own corner (and
    // says so); setting back that fails otherwise is not made another way.
    bool cornersFailed = false;
    outcome = SetConstFilletsByRecord(feature, work, 0, &cornersFailed);
    if (!outcome.ok() && !AcisInterrupted(outcome) && !cornersFailed) {
      // Succeeds only if all the edges form one smooth chain, and then rounds them with the last
      // record's radius or radii.
      if (SolidFilletFreshCopy(parent, work)) outcome = TwoEndRadiusChainBlend(feature, work);
      if (!outcome.ok() && !AcisInterrupted(outcome))
        relaxedRun([&] { return SetConstFilletsByRecord(feature, work, 1); });
    }
  } else {
    outcome = ConstantRadiusFillet(feature, parent, work);
    if (!outcome.ok() && !AcisInterrupted(outcome))
      relaxedRun([&] { return ConstantRadiusFillet(feature, parent, work); });
  }
  // An interrupted rebuild ends without a report, and the feature's body is not replaced.
  if (AcisInterrupted(outcome)) return 0;
  if (!outcome.ok()) {
    AcisReportOutcome(AcisAsFailure(outcome), feature, nullptr);
    return 0;
  }
  // Releasing work passes ownership of the new body on; until this point it would be freed on
  // return.
  ReplaceAcisEntity(feature, work.release(), 0);
  return 1;
}
