#pragma once
// The parameter fields of a feature-array solid (subtypes 251 cylindrical,
// 252 spherical, 253 linear, 254 polar); their meaning depends on the
// subtype.
#include <cstdint>

#include "math/pt3d.h"

namespace FeatureArraySubType {
constexpr std::uint8_t kCylindrical = 251, kSpherical = 252, kLinear = 253, kPolar = 254;
}

struct FeatureArrayParams {
  std::int16_t ArrayCount1 = 0;
  std::int16_t ArrayCount2 = 0;
  std::int16_t ArrayFlag1 = 0;
  std::int16_t ArrayFlag2 = 0;
  double ArrayValue1 = 0;
  double ArrayValue2 = 0;
  double ArrayValue3 = 0;
  double ArrayValue4 = 0;
  double ArrayValue5 = 0;
  Pt3D ArrayVector1;
  Pt3D ArrayVector2;
  Pt3D ArrayPoint1;
  Pt3D ArrayPoint2;
  std::int32_t ArrayFaceRef = -1;
};

inline bool IsFeatureArraySubType(std::uint8_t subType) {
  return subType >= FeatureArraySubType::kCylindrical && subType <= FeatureArraySubType::kPolar;
}
