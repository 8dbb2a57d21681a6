/*
 * Makes fillets and chamfers whose size varies along an edge, and rebuilds a fillet feature by its
 * method. RebuildTwoBodyFillet reads the feature's S1 and calls PointRadiusBlend, LawCurveFillet
 * or TwoFaceFillet, then binds the body they return or reports why there is none. The first two
 * work on a fresh copy of the parent and turn their input into a radius law for
 * kern::VariableFillet. PointDistanceChamfer stands apart from that path and bevels the body its
 * caller passes in.
 */
#include "cad_entities/solids/SolidVariableFillet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "cad_entities/solids/SolidTwoBodyFillet.h"
#include "kernel/Blends.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"
#include "kernel/VariableFillet.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::int16_t kRadiusPoints = 3;
constexpr std::int16_t kRadiusLaw = 6;
constexpr std::int16_t kSolidVariableFilletTwoFaces = 2;
// Samples of a radius law curve, and the least x span it must cover.
constexpr int kLawSamples = 32;
// Sample positions are divided by the span, so a curve that hardly moves in x cannot serve as a
// graph.
constexpr double kLawSpanLeast = 1e-9;

kern::Outcome SolidVariableFilletUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// The tolerances of the relaxed retry, put back when it ends.
class SolidVariableFilletRelaxedTolerances {
 public:
  // The kernel's tolerances are shared settings, so the old values are saved in the initialisers
  // before the body of the constructor overwrites them. The destructor puts them back on every way
  // out of the scope.
  SolidVariableFilletRelaxedTolerances() : abs_(kern::ResAbs()), fit_(kern::ResFit()) {
    kern::SetResAbs(kFilletRelaxedResAbs);
    kern::SetResFit(kFilletRelaxedResFit);
  }
  ~SolidVariableFilletRelaxedTolerances() {
    kern::SetResAbs(abs_);
    kern::SetResFit(fit_);
  }
  // A copy would put the old tolerances back a second time, possibly while the original still
  // needs the relaxed ones.
  SolidVariableFilletRelaxedTolerances(const SolidVariableFilletRelaxedTolerances&) = delete;
  SolidVariableFilletRelaxedTolerances& operator=(const SolidVariableFilletRelaxedTolerances&) = delete;

 private:
  double abs_, fit_;
};

// Points of a law curve measured against the faces beside the chain, and
// how near each must lie, of the chain's length.
constexpr int kGuideProbes = 9;
// Places along each edge of the chain where a guide's radius is found.
constexpr int kGuideSamples = 33;
constexpr double kGuideReach = 1e-5;

double SolidVariableFilletDistance(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Whether the curve lies on the faces beside the chain's edges (a guide
// drawn on one of them) rather than being a graph of the radius.
bool OnChainFaces(const std::vector<kern::Ref>& chain, EntData* curve) {
  // Sums the straight distances between edge ends, not the true lengths, so a closed edge adds
  // nothing. The reach below therefore takes at least 1 as the length: a sum of 50 gives 0.0005, a
  // sum of 0 gives 0.00001.
  double length = 0;
  std::vector<kern::Ref> faces;
  for (const kern::Ref& edge : chain) {
    kern::Pt a, b;
    if (kern::EdgePointAt(edge, 0, a).ok() && kern::EdgePointAt(edge, 1, b).ok()) length += SolidVariableFilletDistance(a, b);
    for (const kern::Ref& face : kern::EdgeFaces(edge)) faces.push_back(face);
  }
  const double reach = kGuideReach * std::max(1.0, length);
  // The probes sit at parameters 0, 1/8, 2/8 and so on to 1. Each must lie near some face, not
  // necessarily the same one, and a single miss makes the curve a graph of the radius instead.
  for (int k = 0; k < kGuideProbes; ++k) {
    Pt3D p, tangent;
    if (!CurveClass::Evaluate(curve, static_cast<double>(k) / (kGuideProbes - 1), 2, &p, &tangent)) return false;
    bool on = false;
    for (const kern::Ref& face : faces) {
      kern::Pt foot;
      double u = 0, v = 0;
      on = on || (kern::ClosestPointOnFace(face, kern::Pt{p.x, p.y, p.z}, foot, u, v).ok() &&
                  SolidVariableFilletDistance(foot, kern::Pt{p.x, p.y, p.z}) <= reach);
    }
    if (!on) return false;
  }
  return true;
}

// The radius law a guide on a face gives along the chain: at samples along
// each edge, the radius whose round leaves that face on the guide and
// touches the other face.
kern::Outcome GuideLaw(kern::Body& body, const std::vector<kern::Ref>& chain, EntData* guide,
                       std::vector<kern::RadiusAt>& law) {
  std::vector<kern::RadiusPoint> points;
  for (const kern::Ref& edge : chain)
    if (!HoldLinePoints(edge, guide, kGuideSamples, points)) return kern::Fail(kern::err::Interrupted);
  // A law needs at least two places along the chain. A guide that yields fewer is refused with its
  // own message.
  if (points.size() < 2) return SolidVariableFilletUnavailable(kGuideCurveText);
  return kern::RadiusLawOnChain(body, points, law);
}

}  // namespace

// Scale enlarges the copy before blending and is undone on the result, so the caller gets the
// parent's size back. With scale 10 a radius of 2 is blended as 20 on a body ten times as large,
// and the result is scaled by 0.1. Fractions along an edge do not depend on size and stay as they
// are.
kern::Outcome PointRadiusBlend(SolidClass* feature, kern::BodyPtr& body, double scale) {
  EntData* parent = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &parent) || !parent) return AcisFailure();
  kern::BodyPtr work;
  if (!CopyAcisBody(parent, work)) return AcisFailure();
  if (scale != 1.0) ScaleBodyGeometry(work.get(), scale);

  std::vector<kern::RadiusPoint> points;
  const std::vector<SolidFeature>* records = feature->FeatureRecords();
  const int count = records ? static_cast<int>(records->size()) : 0;
  for (int k = 0; k < count; ++k) {
    std::int32_t edgeId = -1;
    double radius = 0, fraction = 0;
    // Record numbers start at 1. A record without these parameters is skipped, but one whose edge
    // is gone stops the fillet, since dropping its radius would silently change the shape.
    if (!feature->GetFeatureParams3(k + 1, &edgeId, &radius, &fraction)) continue;
    const kern::Ref edge = FindEdgeById(work.get(), edgeId, false);
    if (edge.IsNull()) return SolidVariableFilletUnavailable(kRadiusPointEdgeGoneText);
    points.push_back({edge, fraction, radius * scale});
  }
  if (points.empty()) return SolidVariableFilletUnavailable(kRadiusPointsNoneText);

  std::vector<kern::RadiusAt> law;
  kern::Outcome outcome = kern::RadiusLawOnChain(*work, points, law);
  if (!outcome.ok()) return outcome;
  kern::BodyPtr result;
  // The law was laid along the whole chain, so the first point's edge is enough to tell the kernel
  // which chain is meant.
  outcome = kern::VariableFillet(*work, points.front().edge, law, result);
  if (!outcome.ok()) return outcome;
  if (scale != 1.0) ScaleBodyGeometry(result.get(), 1 / scale);
  body = std::move(result);
  return outcome;
}

kern::Outcome LawCurveFillet(SolidClass* feature, kern::BodyPtr& body) {
  EntData* parent = nullptr;
  EntData* lawCurve = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &parent) || !parent) return AcisFailure();
  if (!LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 2, &lawCurve) || !lawCurve || !CurveClass::IsCurve(lawCurve))
    return SolidVariableFilletUnavailable(kRadiusLawCurveText);
  // A curve drawn on a face beside the chain guides the round there.
  {
    // This copy serves only the guide case and is dropped at the end of the block when the curve
    // turns out to be a graph.
    kern::BodyPtr work;
    if (!CopyAcisBody(parent, work)) return AcisFailure();
    const kern::Ref edge = FindEdgeById(work.get(), feature->data.auxIndex, false);
    if (edge.IsNull()) return SolidVariableFilletUnavailable(kRadiusPointEdgeGoneText);
    std::vector<kern::Ref> chain;
    // When no smooth chain can be found, the picked edge alone is the chain.
    if (!kern::SmoothChain(edge, chain).ok() || chain.empty()) chain = {edge};
    // Once the curve counts as a guide the answer is final: a failed guide is returned and not
    // tried again as a graph.
    if (OnChainFaces(chain, lawCurve)) {
      std::vector<kern::RadiusAt> law;
      kern::Outcome outcome = GuideLaw(*work, chain, lawCurve, law);
      if (!outcome.ok()) return outcome;
      kern::BodyPtr result;
      outcome = kern::VariableFillet(*work, edge, law, result);
      if (outcome.ok()) body = std::move(result);
      return outcome;
    }
  }
  Pt3D start, end, tangent;
  if (!CurveClass::Evaluate(lawCurve, 0, 2, &start, &tangent) || !CurveClass::Evaluate(lawCurve, 1, 2, &end, &tangent))
    return SolidVariableFilletUnavailable(kRadiusLawCurveText);
  // Read as a graph, x is the place along the chain and y the radius. The span may be negative, so
  // a curve drawn from right to left works too: from x 30 to x 10, a point at x 25 gives -5 / -20
  // = 0.25.
  const double span = end.x - start.x;
  if (!(std::fabs(span) > kLawSpanLeast)) return SolidVariableFilletUnavailable(kRadiusLawCurveText);
  std::vector<kern::RadiusAt> law;
  for (int k = 0; k <= kLawSamples; ++k) {
    Pt3D p;
    if (!CurveClass::Evaluate(lawCurve, static_cast<double>(k) / kLawSamples, 2, &p, &tangent))
      return SolidVariableFilletUnavailable(kRadiusLawCurveText);
    // The last sample is set to exactly 1, so rounding in the division cannot leave the law short
    // of the chain's end.
    const double u = k == kLawSamples ? 1.0 : (p.x - start.x) / span;
    // The radius must be positive and u must rise strictly from sample to sample, so a curve that
    // doubles back in x or stands upright is refused. The negated comparisons also catch values
    // that are not numbers.
    if (!(p.y > 0) || !std::isfinite(u) || (!law.empty() && !(u > law.back().u)) || u < 0 || u > 1)
      return SolidVariableFilletUnavailable(kRadiusLawCurveText);
    law.push_back({u, p.y});
  }
  kern::BodyPtr work;
  if (!CopyAcisBody(parent, work)) return AcisFailure();
  const kern::Ref edge = FindEdgeById(work.get(), feature->data.auxIndex, false);
  if (edge.IsNull()) return SolidVariableFilletUnavailable(kRadiusPointEdgeGoneText);
  kern::BodyPtr result;
  const kern::Outcome outcome = kern::VariableFillet(*work, edge, law, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}

// Unlike the fillets above, this takes the body to bevel from the caller and replaces it only on
// success.
kern::Outcome PointDistanceChamfer(SolidClass* feature, kern::BodyPtr& body) {
  if (!feature || !body) return AcisFailure();
  kern::Ref edge;
  std::vector<kern::BevelAt> distances;
  const std::vector<SolidFeature>* records = feature->FeatureRecords();
  const int count = records ? static_cast<int>(records->size()) : 0;
  for (int k = 0; k < count; ++k) {
    std::int32_t edgeId = -1;
    double distance = 0, fraction = 0;
    if (!feature->GetFeatureParams3(k + 1, &edgeId, &distance, &fraction)) continue;
    const kern::Ref found = FindEdgeById(body.get(), edgeId, false);
    if (found.IsNull()) return SolidVariableFilletUnavailable(kRadiusPointEdgeGoneText);
    // All distances belong to one edge. The first record sets it, and a later record on another
    // edge is refused.
    if (!edge.IsNull() && !(found == edge)) return SolidVariableFilletUnavailable(kChamferPointsEdgeText);
    edge = found;
    distances.push_back({fraction, std::fabs(distance)});
  }
  if (distances.empty()) return SolidVariableFilletUnavailable(kRadiusPointsNoneText);
  kern::BodyPtr result;
  kern::Outcome outcome = kern::VariableBevel(*body, edge, distances, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}

// Returns 1 only when a new body was bound to the feature; on 0 the feature's old body has not
// been replaced.
short RebuildTwoBodyFillet(SolidClass* feature) {
  if (!feature) return 0;
  // An interruption left over from earlier work would otherwise be taken for one of this rebuild.
  AcisClearInterrupt();
  kern::BodyPtr work;
  kern::Outcome outcome;
  switch (feature->data.S1) {
    case kRadiusPoints:
      outcome = PointRadiusBlend(feature, work, 1.0);
      // Radius points get a second try on a scaled copy with relaxed tolerances, but not after an
      // interruption. The failed first try has not touched work, and the second starts from the
      // parent again.
      if (!outcome.ok() && !AcisInterrupted(outcome)) {
        kern::Outcome retry;
        {
          SolidVariableFilletRelaxedTolerances relaxed;
          retry = PointRadiusBlend(feature, work, kRadiusPointRetryScale);
        }
        // A retry that merely fails is forgotten, so the report gives the first attempt's reason.
        // An interrupted one takes over, so that the rebuild ends without a report.
        if (retry.ok() || AcisInterrupted(retry)) outcome = retry;
        // Runs after the inner scope has closed, when the normal tolerances are back in force.
        if (retry.ok()) MakeBodyTolerant(work.get());
      }
      break;
    case kRadiusLaw:
      outcome = LawCurveFillet(feature, work);
      break;
    case 1:
    case kSolidVariableFilletTwoFaces:
    case 10:
      outcome = TwoFaceFillet(feature, work);
      break;
    default:
      outcome = SolidVariableFilletUnavailable(kFilletMethodText);
      break;
  }
  if (AcisInterrupted(outcome)) return 0;
  // A missing body counts as a failure even when the outcome says ok.
  if (!outcome.ok() || !work) {
    AcisReportOutcome(AcisAsFailure(outcome), feature, nullptr);
    return 0;
  }
  // The release gives up ownership here, so the body now passes to the feature.
  ReplaceAcisEntity(feature, work.release(), 0);
  return 1;
}
