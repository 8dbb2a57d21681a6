#include "cad_entities/solids/SolidFixedWidth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisOperation.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "kernel/Blends.h"
#include "kernel/Body.h"
#include "kernel/Chamfers.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Attributes.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"
#include "kernel/VariableFillet.h"

namespace {

constexpr int kWidthCode = 1;
constexpr int kSamples = 11;           // along each edge, ends included
constexpr double kSameSize = 1e-9;     // relative
constexpr double kFlatAngle = 1e-6;    // faces whose normals differ less meet flat

kern::Outcome SolidFixedWidthUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

struct Edge {
  kern::Ref edge;
  double width = 0;
};

// The sizes along the edge at kSamples fractions; false where the faces
// cannot be measured or meet flat.
bool SizesAlong(const kern::Ref& edge, double width, bool bevel, std::vector<double>& sizes) {
  sizes.clear();
  for (int i = 0; i < kSamples; ++i) {
    double angle = 0;
    if (!EdgeNormalAngle(edge, static_cast<double>(i) / (kSamples - 1), angle)) return false;
    if (angle < kFlatAngle || angle > std::numbers::pi - kFlatAngle) return false;
    sizes.push_back(bevel ? BevelForChord(width, angle) : RadiusForChord(width, angle));
  }
  return true;
}

bool AllSame(const std::vector<double>& sizes) {
  const auto [low, high] = std::minmax_element(sizes.begin(), sizes.end());
  return *high - *low <= kSameSize * *high;
}

struct WidthRecord {
  std::int32_t id = -1, face1 = -1, face2 = -1;
  double width = 0;
};

// The outcome naming, in place of an edge of a body made on the way, the
// edge of `body` of the same id (none where it has none).
kern::Outcome NamingIn(kern::Outcome outcome, const kern::Body& body) {
  const kern::Ref culprit = outcome.culprit;
  if (culprit.IsNull() || culprit.owner == &body) return outcome;
  outcome.culprit = {};
  const int id = kern::GetId(culprit);
  if (id < 0 || culprit.kind != kern::RefKind::Edge) return outcome;
  for (const kern::Ref& edge : kern::Edges(const_cast<kern::Body&>(body)))
    if (kern::GetId(edge) == id) outcome.culprit = edge;
  return outcome;
}

// Rounds (or bevels) every record's edge of the body into a new body, the
// body unchanged. Edges of constant size go in one call; each edge whose
// faces turn is rounded afterwards on its own, found again by its id.
kern::Outcome BlendRecordsOnce(const std::vector<WidthRecord>& records, const kern::Body& body, bool bevel,
                               kern::BodyPtr& work, kern::BodyPtr& out) {
  if (kern::Outcome copied = kern::Copy(body, work); !copied.ok()) return copied;
  std::vector<kern::FilletEdge> round;
  std::vector<kern::ChamferEdge> bevels;
  std::vector<size_t> turning, turningBevels;
  std::vector<double> sizes;
  for (size_t i = 0; i < records.size(); ++i) {
    const WidthRecord& r = records[i];
    const kern::Ref edge = FindRecordEdge(work.get(), r.id, r.face1, r.face2);
    if (edge.IsNull()) return SolidFixedWidthUnavailable(kFilletNoEdgesText);
    if (!SizesAlong(edge, r.width, bevel, sizes)) return SolidFixedWidthUnavailable(kFixedWidthFlatText);
    if (AllSame(sizes)) {
      if (bevel)
        bevels.push_back({edge, sizes.front(), sizes.front()});
      else
        round.push_back({edge, sizes.front(), sizes.front()});
    } else if (bevel) {
      turningBevels.push_back(i);
    } else {
      turning.push_back(i);
    }
  }
  kern::BodyPtr result;
  if (!bevels.empty()) {
    kern::Outcome outcome = kern::Chamfer(*work, bevels, result);
    if (!outcome.ok()) return outcome;
    work = std::move(result);
  }
  if (!round.empty()) {
    kern::Outcome outcome = kern::Fillet(*work, round, result);
    if (!outcome.ok()) return outcome;
    work = std::move(result);
  }
  // A bevel whose faces turn keeps its chord by distances that follow
  // them, section by section; each record's chain in one pass.
  for (size_t i : turningBevels) {
    const WidthRecord& r = records[i];
    const kern::Ref edge = FindRecordEdge(work.get(), r.id, r.face1, r.face2);
    if (edge.IsNull()) return SolidFixedWidthUnavailable(kFilletNoEdgesText);
    std::vector<kern::Ref> chain;
    if (!kern::SmoothChain(edge, chain).ok() || chain.empty()) chain = {edge};
    kern::Outcome outcome = kern::ConstantChordBevel(*work, chain, r.width, result);
    if (!outcome.ok()) return outcome;
    work = std::move(result);
  }
  for (size_t i : turning) {
    const WidthRecord& r = records[i];
    const kern::Ref edge = FindRecordEdge(work.get(), r.id, r.face1, r.face2);
    if (edge.IsNull()) return SolidFixedWidthUnavailable(kFilletNoEdgesText);
    std::vector<kern::Ref> chain;
    if (!kern::SmoothChain(edge, chain).ok() || chain.empty()) chain = {edge};
    std::vector<kern::RadiusPoint> points;
    for (const kern::Ref& item : chain) {
      if (!SizesAlong(item, r.width, false, sizes)) return SolidFixedWidthUnavailable(kFixedWidthFlatText);
      for (int k = 0; k < kSamples; ++k) points.push_back({item, static_cast<double>(k) / (kSamples - 1), sizes[k]});
    }
    std::vector<kern::RadiusAt> law;
    kern::Outcome outcome = kern::RadiusLawOnChain(*work, points, law);
    if (outcome.ok()) outcome = kern::VariableFillet(*work, edge, law, result);
    if (!outcome.ok()) return outcome;
    work = std::move(result);
  }
  out = std::move(work);
  return {};
}

kern::Outcome BlendRecords(const std::vector<WidthRecord>& records, const kern::Body& body, bool bevel,
                           kern::BodyPtr& out) {
  kern::BodyPtr work;  // the body as far as it is made, which the outcome may name
  return NamingIn(BlendRecordsOnce(records, body, bevel, work, out), body);
}

}  // namespace

bool EdgeNormalAngle(const kern::Ref& edge, double fraction, double& angle) {
  const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
  if (faces.size() != 2) return false;
  kern::Pt p;
  if (!kern::EdgePointAt(edge, fraction, p).ok()) return false;
  kern::Pt n[2];
  for (int i = 0; i < 2; ++i) {
    kern::Pt foot;
    double u = 0, v = 0;
    if (!kern::ClosestPointOnFace(faces[i], p, foot, u, v).ok() || !kern::FaceNormalAt(faces[i], u, v, n[i]).ok())
      return false;
  }
  const double dot = n[0].x * n[1].x + n[0].y * n[1].y + n[0].z * n[1].z;
  const double l0 = std::sqrt(n[0].x * n[0].x + n[0].y * n[0].y + n[0].z * n[0].z);
  const double l1 = std::sqrt(n[1].x * n[1].x + n[1].y * n[1].y + n[1].z * n[1].z);
  if (!(l0 > 0) || !(l1 > 0)) return false;
  angle = std::acos(std::clamp(dot / (l0 * l1), -1.0, 1.0));
  return true;
}

// The rounding touches each face where its radius stands at right angles to
// it: the two radii enclose the normals' angle, and the chord between their
// ends is 2 r sin(angle / 2).
double RadiusForChord(double width, double normalAngle) { return width / (2 * std::sin(normalAngle / 2)); }

// The bevel's legs enclose the faces' own angle, pi minus the normals'.
double BevelForChord(double width, double normalAngle) { return width / (2 * std::cos(normalAngle / 2)); }

kern::Outcome FixedWidthBlend(SolidClass* feature, kern::BodyPtr& body, bool bevel) {
  if (!feature || !body) return AcisFailure();
  std::vector<WidthRecord> records;
  if (const std::vector<SolidFeature>* list = feature->FeatureRecords()) {
    for (const SolidFeature& record : *list) {
      WidthRecord r;
      double width = 0;
      record.GetParam(SolidFeature::kFeatureIdCode, &r.id, nullptr);
      record.GetParam(kFaceId1Code, &r.face1, nullptr);
      record.GetParam(kFaceId2Code, &r.face2, nullptr);
      record.GetParam(kWidthCode, nullptr, &width);
      r.width = std::fabs(width);
      records.push_back(r);
    }
  }
  if (records.empty()) return SolidFixedWidthUnavailable(kFilletNoEdgesText);

  // Edges meeting at a vertex make one network: blended together, each
  // corner set back by the width and patched; where that cannot be made,
  // the records are blended as they are, meeting in their union.
  std::vector<kern::Ref> edges;
  double setback = records.back().width, reach = 0;
  std::vector<double> sizes;
  for (const WidthRecord& r : records) {
    const kern::Ref edge = FindRecordEdge(body.get(), r.id, r.face1, r.face2);
    if (edge.IsNull()) return SolidFixedWidthUnavailable(kFilletNoEdgesText);
    edges.push_back(edge);
    // A rounding's contacts lie as far from the edge as the bevel's of the
    // same chord.
    if (SizesAlong(edge, r.width, true, sizes))
      reach = std::max(reach, *std::max_element(sizes.begin(), sizes.end()));
  }
  if (!MarkSharedVertices(edges).empty()) {
    const kern::Outcome made = BlendSettingBack(
        body, [&](const kern::Body& sharp, kern::BodyPtr& out) { return BlendRecords(records, sharp, bevel, out); },
        edges, NetworkSetback(setback, reach), !bevel, nullptr);
    if (made.ok() || AcisInterrupted(made)) return made;
  }
  kern::BodyPtr result;
  const kern::Outcome made = BlendRecords(records, *body, bevel, result);
  if (made.ok()) body = std::move(result);
  return made;
}
