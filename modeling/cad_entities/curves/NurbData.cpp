#include "cad_entities/curves/NurbData.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/EntData.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kNurbDataRecordVersion = 1;
// The smallest number of bytes a stored double takes in either form.
constexpr long kNurbDataMinDoubleBytes = 2;

}  // namespace

short NurbData::Write(ModelStream* stream, short kind) const {
  ModelWriteShort(stream, kind, kNurbDataRecordVersion);
  ModelWriteSectionBegin(stream, kind, "NurbDataClass");
  for (std::int16_t v : {reserved0, reserved1, degree, rational, NumControlPoints()}) ModelWriteShort(stream, kind, v);
  ModelWriteShort(stream, kind, NumKnots());
  ModelWriteDouble(stream, kind, paramStart);
  ModelWriteDouble(stream, kind, paramEnd);
  for (std::size_t i = 0; i < controlPoints.size(); ++i) {
    controlPoints[i].Write(stream, kind);
    ModelWriteDouble(stream, kind, i < weights.size() ? weights[i] : 1.0);
  }
  for (double knot : knots) ModelWriteDouble(stream, kind, knot);
  ModelWriteSectionEnd(stream, kind);
  return kEntKeep;
}

short NurbData::Read(ModelStream* stream, short kind) {
  Clear();
  if (ModelReadShort(stream, kind) != kNurbDataRecordVersion) return kEntSkip;
  ModelReadSectionBegin(stream, kind);
  reserved0 = ModelReadShort(stream, kind);
  reserved1 = ModelReadShort(stream, kind);
  degree = ModelReadShort(stream, kind);
  rational = ModelReadShort(stream, kind);
  const std::int16_t points = ModelReadShort(stream, kind);
  const std::int16_t knotCount = ModelReadShort(stream, kind);
  paramStart = ModelReadDouble(stream, kind);
  paramEnd = ModelReadDouble(stream, kind);
  const long values = 4L * (points > 0 ? points : 0) + (knotCount > 0 ? knotCount : 0);
  if (points < 0 || knotCount < 0 || values * kNurbDataMinDoubleBytes > ModelBytesLeft(stream)) {
    Clear();
    return kEntLoadFailed;
  }
  controlPoints.resize(static_cast<std::size_t>(points));
  weights.resize(static_cast<std::size_t>(points));
  for (std::int16_t i = 0; i < points; ++i) {
    controlPoints[static_cast<std::size_t>(i)].Read(stream, kind);
    weights[static_cast<std::size_t>(i)] = ModelReadDouble(stream, kind);
  }
  knots.resize(static_cast<std::size_t>(knotCount));
  for (double& knot : knots) knot = ModelReadDouble(stream, kind);
  ModelReadSectionEnd(stream, kind);
  return kEntKeep;
}

void NurbData::Reverse() {
  std::reverse(controlPoints.begin(), controlPoints.end());
  std::reverse(weights.begin(), weights.end());
  if (knots.empty()) return;
  const double sum = knots.front() + knots.back();
  std::reverse(knots.begin(), knots.end());
  for (double& k : knots) k = sum - k;
}

std::string NurbData::Problem() const {
  if (degree < 1) return "degree " + std::to_string(degree) + " is below 1";
  if (controlPoints.size() < 2) return "fewer than two control points";
  if (weights.size() != controlPoints.size()) return "the weights do not match the control points";
  const std::size_t points = controlPoints.size();
  const auto order = static_cast<std::size_t>(degree);
  if (knots.size() != points + order + 1 && knots.size() + 1 != points + order)
    return std::to_string(knots.size()) + " knots do not fit " + std::to_string(points) + " control points of degree " +
           std::to_string(degree);
  for (std::size_t i = 1; i < knots.size(); ++i)
    if (!(knots[i] >= knots[i - 1])) return "the knots are not non-decreasing";
  for (double w : weights)
    if (rational != 0 && !(w > 0 && std::isfinite(w))) return "a weight is not a positive number";
  for (const Pt3D& p : controlPoints)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a control point is not finite";
  return {};
}

std::vector<double> NurbData::ClampedUniformKnots(int points, int degree) {
  std::vector<double> knots(static_cast<std::size_t>(degree + 1), 0.0);
  const int spans = points - degree;
  for (int i = 1; i < spans; ++i) knots.push_back(static_cast<double>(i) / spans);
  knots.insert(knots.end(), static_cast<std::size_t>(degree + 1), 1.0);
  return knots;
}
