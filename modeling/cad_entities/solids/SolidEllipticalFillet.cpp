#include "cad_entities/solids/SolidEllipticalFillet.h"

#include <cmath>
#include <utility>
#include <vector>

#include "acis/AcisOperation.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/EllipticalBlend.h"

namespace {

constexpr int kFirstCode = 1;
constexpr int kSecondCode = 2;
constexpr int kFaceId1Code = 7;
constexpr int kFaceId2Code = 8;
constexpr int kReversedCode = 16;
constexpr double kInvertSet = 0.0001;

}  // namespace

kern::Outcome EllipticalFillet(SolidClass* feature, kern::BodyPtr& body) {
  if (!feature || !body) return AcisFailure();
  const bool invert = std::fabs(feature->data.params[6]) > kInvertSet;
  std::vector<kern::EllipticalEdge> specs;
  if (const std::vector<SolidFeature>* records = feature->FeatureRecords()) {
    for (const SolidFeature& record : *records) {
      std::int32_t id = -1, f1 = -1, f2 = -1, reversed = 0;
      double a = 0, b = 0;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      record.GetParam(kFaceId1Code, &f1, nullptr);
      record.GetParam(kFaceId2Code, &f2, nullptr);
      record.GetParam(kFirstCode, nullptr, &a);
      record.GetParam(kSecondCode, nullptr, &b);
      record.GetParam(kReversedCode, &reversed, nullptr);
      const kern::Ref edge = FindRecordEdge(body.get(), id, f1, f2);
      if (edge.IsNull()) return AcisFailure(LanguageText(kFilletNoEdgesText).c_str());
      if ((reversed != 0) != invert) std::swap(a, b);
      specs.push_back({edge, std::fabs(a), std::fabs(b)});
    }
  }
  if (specs.empty()) return AcisFailure(LanguageText(kFilletNoEdgesText).c_str());
  kern::BodyPtr result;
  kern::Outcome outcome = kern::EllipticalBlend(*body, specs, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}
