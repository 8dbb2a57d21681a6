#pragma once
// A light shader with its shadow switches and the shadow edge levels: soft
// shadow settings from process-wide defaults, which the render fix-up file's
// section "ShadowEdgeDefaults" may replace.
#include <cstdint>

#include "rurarivadev/zolShaderOfClass.h"

struct Pt3D;
struct RGBColor;

struct ShadowEdgeDefaults {
  std::int32_t resolution = 512;
  double maxSoftness = 4.0;
  std::int32_t quality = 15;
  double tolerance = 0.0;
};
// The defaults shared by every light for the rest of the process.
ShadowEdgeDefaults& SharedShadowEdgeDefaults();

class LightShaderInfo : public zolShaderOfClass<kShaderClassLight> {
 public:
  explicit LightShaderInfo(const char* prototypeName = nullptr);
  LightShaderInfo(const LightShaderInfo& other);
  LightShaderInfo& operator=(const LightShaderInfo& other);
  ~LightShaderInfo() override;

  std::int16_t CastsShadows() const { return castsShadows_; }
  std::int16_t GetShadows() const { return shadows_; }
  std::int16_t SetIntensity(double value);
  std::int16_t SetIntensity(float value);
  std::int16_t SetColour(const Pt3D& colour);
  std::int16_t SetColour(const RGBColor& colour);
  std::int16_t SetShadows(std::int16_t on);
  std::int16_t SetShadowParameters(std::int32_t resolution, double softness, std::int32_t quality, double tolerance);
  // Level 1 to 3: soft shadows a third, two thirds or all of the largest
  // softness; any other level hard shadows.
  std::int16_t SetShadowEdgeLevel(int level);

  std::int16_t LoadShaderArgsIni(IniFile& file, const char* section) override;

 protected:
  void WriteOwnFields(ModelStream* stream, short mode) override;
  void ReadOwnFields(ModelStream* stream, short mode) override;

 private:
  std::int16_t ReadShadowsArg() const;

  std::int16_t castsShadows_ = 1;
  std::int16_t shadows_ = 0;
};
