#pragma once
// The texture-space shader of a material, with placement by origin, centre,
// axis and the two scales, each mapped to the arguments of its prototype.
#include <cstdint>

#include "rurarivadev/zolShaderOfClass.h"

struct Pt3D;

class zolShaderTxSpace : public zolShaderOfClass<kShaderClassTxSpace> {
 public:
  using zolShaderOfClass::zolShaderOfClass;

  static constexpr int kUV = 235, kXPlane = 680, kYPlane = 681, kZPlane = 682, kAutoAxis = 910, kSpherical = 955,
                       kCylindrical = 1166, kArbitraryPlane = 1536;
  // The code of a placement prototype (the sum of its character codes) for
  // the name, or for the held prototype when none is given; 0 for a name
  // that is none of them, whatever its character sum.
  int PrototypeHash(const char* name = nullptr) const;

  std::int16_t SetOrigin(const Pt3D& point);
  std::int16_t SetCentre(const Pt3D& point);
  std::int16_t SetAxis(const Pt3D& vector);
  // A scale of 0 is refused where the arguments are ratios of scales.
  std::int16_t SetUScale(double scale);
  std::int16_t SetVScale(double scale);
};
