#include "cad_entities/solids/SolidFixedWidth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisOperation.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/Blends.h"
#include "kernel/Chamfers.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"
#include "kernel/VariableFillet.h"

namespace {

constexpr int kWidthCode = 1;
constexpr int kFaceId1Code = 7;
constexpr int kFaceId2Code = 8;
constexpr int kSamples = 11;           // along each edge, ends included
constexpr double kSameSize = 1e-9;     // relative
constexpr double kFlatAngle = 1e-6;    // faces whose normals differ less meet flat

kern::Outcome Unavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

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
  std::vector<std::int32_t> ids, face1s, face2s;
  std::vector<double> widths;
  if (const std::vector<SolidFeature>* records = feature->FeatureRecords()) {
    for (const SolidFeature& record : *records) {
      std::int32_t id = -1, f1 = -1, f2 = -1;
      double width = 0;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      record.GetParam(kFaceId1Code, &f1, nullptr);
      record.GetParam(kFaceId2Code, &f2, nullptr);
      record.GetParam(kWidthCode, nullptr, &width);
      ids.push_back(id), face1s.push_back(f1), face2s.push_back(f2), widths.push_back(std::fabs(width));
    }
  }
  if (ids.empty()) return Unavailable(kFilletNoEdgesText);

  // Edges of constant size go in one call; each edge whose faces turn is
  // rounded afterwards on its own, found again by its id.
  std::vector<kern::FilletEdge> round;
  std::vector<kern::ChamferEdge> bevels;
  std::vector<size_t> turning, turningBevels;
  std::vector<double> sizes;
  for (size_t i = 0; i < ids.size(); ++i) {
    const kern::Ref edge = FindRecordEdge(body.get(), ids[i], face1s[i], face2s[i]);
    if (edge.IsNull()) return Unavailable(kFilletNoEdgesText);
    if (!SizesAlong(edge, widths[i], bevel, sizes)) return Unavailable(kFixedWidthFlatText);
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
  kern::BodyPtr work = std::move(body);
  auto restore = [&](kern::Outcome outcome) {
    if (!body) body = std::move(work);
    return outcome;
  };
  kern::BodyPtr result;
  if (!bevels.empty()) {
    kern::Outcome outcome = kern::Chamfer(*work, bevels, result);
    if (!outcome.ok()) return restore(outcome);
    work = std::move(result);
  }
  if (!round.empty()) {
    kern::Outcome outcome = kern::Fillet(*work, round, result);
    if (!outcome.ok()) return restore(outcome);
    work = std::move(result);
  }
  // A bevel whose faces turn keeps its chord by distances that follow
  // them, section by section; each record's chain in one pass.
  for (size_t i : turningBevels) {
    const kern::Ref edge = FindRecordEdge(work.get(), ids[i], face1s[i], face2s[i]);
    if (edge.IsNull()) return restore(Unavailable(kFilletNoEdgesText));
    std::vector<kern::Ref> chain;
    if (!kern::SmoothChain(edge, chain).ok() || chain.empty()) chain = {edge};
    kern::Outcome outcome = kern::ConstantChordBevel(*work, chain, widths[i], result);
    if (!outcome.ok()) return restore(outcome);
    work = std::move(result);
  }
  for (size_t i : turning) {
    const kern::Ref edge = FindRecordEdge(work.get(), ids[i], face1s[i], face2s[i]);
    if (edge.IsNull()) return restore(Unavailable(kFilletNoEdgesText));
    std::vector<kern::Ref> chain;
    if (!kern::SmoothChain(edge, chain).ok() || chain.empty()) chain = {edge};
    std::vector<kern::RadiusPoint> points;
    for (const kern::Ref& item : chain) {
      if (!SizesAlong(item, widths[i], false, sizes)) return restore(Unavailable(kFixedWidthFlatText));
      for (int k = 0; k < kSamples; ++k) points.push_back({item, static_cast<double>(k) / (kSamples - 1), sizes[k]});
    }
    std::vector<kern::RadiusAt> law;
    kern::Outcome outcome = kern::RadiusLawOnChain(*work, points, law);
    if (outcome.ok()) outcome = kern::VariableFillet(*work, edge, law, result);
    if (!outcome.ok()) return restore(outcome);
    work = std::move(result);
  }
  body = std::move(work);
  return {};
}
