#pragma once
// The pen an entity is drawn with.
#include <cstdint>
#include <string>

#include "files/stream/ModelStream.h"
#include "math/RGBColor.h"

class EntData;
struct Pt3D;

class PenStyles;
extern PenStyles* gPenStyles;

// Any direct change of pattern, colour, width or weight drops the pen style.
struct Pen {
  static constexpr std::uint8_t kArrowShowBit = 0x80;

  std::uint8_t StyleIndex = 0;
  std::uint8_t Pattern = 0;
  std::uint8_t Value2 = 1;
  std::uint8_t Value3 = 1;
  float ArrowLength = 0.25f;
  float ArrowWidth = 0.1f;
  RGBColor Color;
  // The factor of the pattern's dash lengths (the default pen's "PenPatScale").
  float Width = 1.0f;
  float Weight = 1.0f;
  std::uint8_t Flags = 0;

  void Init() { *this = Pen{}; }
  friend bool operator==(const Pen&, const Pen&) = default;

  std::uint8_t GetStyleIndex() const { return StyleIndex; }
  std::uint8_t GetPattern() const { return Pattern; }
  void SetPattern(std::uint8_t p);
  RGBColor GetColor() const { return Color; }
  void SetColor(RGBColor c);
  float GetWidth() const { return Width; }
  void SetWidth(float w);
  float GetWeight() const { return Weight; }
  float GetPatternScale() const { return Width; }
  void SetWeight(float w);

  std::uint8_t GetValue2() const { return Value2 & 0x7F; }
  void SetValue2(std::uint8_t v) { Value2 = static_cast<std::uint8_t>((Value2 & kArrowShowBit) | (v & 0x7F)); }
  std::uint8_t GetValue3() const { return Value3 & 0x7F; }
  void SetValue3(std::uint8_t v) { Value3 = static_cast<std::uint8_t>((Value3 & kArrowShowBit) | (v & 0x7F)); }
  bool GetFlag2() const { return (Value2 & kArrowShowBit) != 0; }
  void SetFlag2(bool on);
  bool GetFlag3() const { return (Value3 & kArrowShowBit) != 0; }
  void SetFlag3(bool on);
  // The arrowheads: the start's byte is Value2, the end's Value3; bit 7
  // shows the head, the low 7 bits are its kind.
  bool IsStartArrowShown() const { return GetFlag2(); }
  bool IsEndArrowShown() const { return GetFlag3(); }
  short GetStartArrowStyle() const { return GetValue2(); }
  short GetEndArrowStyle() const { return GetValue3(); }

  double GetArrowLength() const { return ArrowLength; }
  void SetArrowLength(double x);
  double GetArrowWidth() const { return ArrowWidth; }
  void SetArrowWidth(double x);
  // The slant length of the arrowhead.
  double GetArrowSize() const;
  void SetArrowSize(double s);
  // Full opening angle in degrees.
  double GetArrowAngle() const;
  void SetArrowAngle(double degrees);

  void SetStyle(EntData* entity, int index);
  void ApplyStyle(EntData* entity);

  bool TestFlags(std::uint8_t mask) const { return (Flags & mask) != 0; }
  void SetFlags(std::uint8_t mask) { Flags |= mask; }
  void ClearFlags() { Flags = 0; }

  // The "twLineFont" section; the reader takes the style index from pen
  // version 6 on.
  short Write(ModelStream* stream, short mode, short fileVersion) const;
  short Read(ModelStream* stream, short mode, short penVersion);
};
