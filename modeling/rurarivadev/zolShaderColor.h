#pragma once
// The colour shader of a material: besides its shader it carries whether
// the entity's colour is applied, and up to two arguments (dotted paths)
// that take the entity's colour times a multiplier.
#include <cstdint>

#include "rurarivadev/zolShaderOfClass.h"

struct Pt3D;
struct RGBColor;

constexpr int kShaderColorArgSize = 32;  // 31 characters

class zolShaderColor : public zolShaderOfClass<kShaderClassColor> {
 public:
  using zolShaderOfClass::zolShaderOfClass;
  using zolShaderInfo::SetColor;

  std::int16_t GetUseEntityColor() const { return useEntityColor_; }
  // Answers the previous switch.
  std::int16_t SetUseEntityColor(std::int16_t on);
  const char* ColorArg(int which) const { return which == 2 ? arg2_ : arg1_; }
  double ColorArgMult(int which) const { return which == 2 ? mult2_ : mult1_; }
  void SetColorArg(int which, const char* name, double multiplier);

  // The entity's colour into the named arguments (or "colour" when none
  // took it); nothing unless the switch is on or force is set.
  std::int16_t SetColor(const RGBColor& colour, std::int16_t force);
  std::int16_t SetColor(const Pt3D& colour, std::int16_t force);
  std::int16_t GetColour(RGBColor& colour) const;
  // The entity-colour settings of the held prototype from the render fix-up
  // file's section "Color.<prototype>".
  std::int16_t LoadDefaults();

  std::int16_t LoadShaderArgsIni(IniFile& file, const char* section) override;
  std::int16_t SaveShaderArgsIni(IniFile& file, const char* section) override;

 protected:
  void WriteOwnFields(ModelStream* stream, short mode) override;
  void ReadOwnFields(ModelStream* stream, short mode) override;

 private:
  std::int16_t useEntityColor_ = 1;
  char arg1_[kShaderColorArgSize] = {};
  double mult1_ = 1.0;
  char arg2_[kShaderColorArgSize] = {};
  double mult2_ = 1.0;
};
