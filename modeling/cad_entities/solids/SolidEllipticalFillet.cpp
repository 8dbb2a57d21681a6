#include "cad_entities/solids/SolidEllipticalFillet.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "acis/AcisOperation.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "kernel/EllipticalBlend.h"

namespace {

constexpr int kFirstCode = 1;
constexpr int kSecondCode = 2;
constexpr int kSolidEllipticalFilletReversedCode = 16;
constexpr double kInvertSet = 0.0001;

}  // namespace

kern::Outcome EllipticalFillet(SolidClass* feature, kern::BodyPtr& body) {
  if (!feature || !body) return AcisFailure();
  const bool invert = std::fabs(feature->data.params[6]) > kInvertSet;
  std::vector<kern::EllipticalEdge> specs;
  double lastDistance = 0;
  if (const std::vector<SolidFeature>* records = feature->FeatureRecords()) {
    for (const SolidFeature& record : *records) {
      std::int32_t id = -1, f1 = -1, f2 = -1, reversed = 0;
      double a = 0, b = 0;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      record.GetParam(kFaceId1Code, &f1, nullptr);
      record.GetParam(kFaceId2Code, &f2, nullptr);
      record.GetParam(kFirstCode, nullptr, &a);
      record.GetParam(kSecondCode, nullptr, &b);
      record.GetParam(kSolidEllipticalFilletReversedCode, &reversed, nullptr);
      const kern::Ref edge = FindRecordEdge(body.get(), id, f1, f2);
      if (edge.IsNull()) return AcisFailure(LanguageText(kFilletNoEdgesText).c_str());
      lastDistance = std::fabs(a);  // the gathered distance: code 1 as the record holds it
      if ((reversed != 0) != invert) std::swap(a, b);
      specs.push_back({edge, std::fabs(a), std::fabs(b)});
    }
  }
  if (specs.empty()) return AcisFailure(LanguageText(kFilletNoEdgesText).c_str());

  // Edges meeting at a vertex make one network: blended together, each
  // corner set back by the distance (clear of the blends' own corner) and
  // patched; where that cannot be made, the blends meet in their union.
  std::vector<kern::Ref> edges;
  double reach = 0;
  for (const kern::EllipticalEdge& spec : specs) {
    edges.push_back(spec.edge);
    reach = std::max({reach, spec.left, spec.right});
  }
  const auto blend = [&](const kern::Body& sharp, kern::BodyPtr& out) { return kern::EllipticalBlend(sharp, specs, out); };
  if (!MarkSharedVertices(edges).empty()) {
    const kern::Outcome made = BlendSettingBack(body, blend, edges, NetworkSetback(lastDistance, reach), true, nullptr);
    if (made.ok() || AcisInterrupted(made)) return made;
  }
  kern::BodyPtr result;
  kern::Outcome outcome = blend(*body, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}
