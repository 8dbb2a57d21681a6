#include "cad_entities/core/Pen.h"

#include "cad_entities/core/PenStyles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArrowMinimum = 1e-6;
constexpr double kDegreesPerRadian = 57.29577951308232;

// A direct change of the pen drops its style.
template <typename T>
void SetDroppingStyle(T& field, T value, std::uint8_t& styleIndex) {
  if (field == value) return;
  field = value;
  styleIndex = 0;
}

}  // namespace

void Pen::SetPattern(std::uint8_t p) { SetDroppingStyle(Pattern, p, StyleIndex); }

void Pen::SetColor(RGBColor c) { SetDroppingStyle(Color, c, StyleIndex); }

void Pen::SetWidth(float w) { SetDroppingStyle(Width, w, StyleIndex); }

void Pen::SetWeight(float w) { SetDroppingStyle(Weight, w, StyleIndex); }

void Pen::SetFlag2(bool on) {
  Value2 = static_cast<std::uint8_t>(on ? (Value2 | kArrowShowBit) : (Value2 & ~kArrowShowBit));
}

void Pen::SetFlag3(bool on) {
  Value3 = static_cast<std::uint8_t>(on ? (Value3 | kArrowShowBit) : (Value3 & ~kArrowShowBit));
}

void Pen::SetArrowLength(double x) {
  if (x > kArrowMinimum) ArrowLength = static_cast<float>(x);
}

void Pen::SetArrowWidth(double x) {
  if (x > kArrowMinimum) ArrowWidth = static_cast<float>(x);
}

double Pen::GetArrowSize() const {
  const double length = ArrowLength, width = ArrowWidth;
  return std::sqrt(length * length + width * width / 4.0);
}

double Pen::GetArrowAngle() const { return 2.0 * std::atan2(ArrowWidth / 2.0, ArrowLength) * kDegreesPerRadian; }

void Pen::SetArrowSize(double s) {
  if (!(s > kArrowMinimum)) return;
  const double half = GetArrowAngle() / 2.0 / kDegreesPerRadian;
  SetArrowLength(std::cos(half) * s);
  SetArrowWidth(2.0 * std::sin(half) * s);
}

void Pen::SetArrowAngle(double degrees) {
  if (!(degrees > kArrowMinimum && degrees < 180.0)) return;
  const double s = GetArrowSize();
  const double half = degrees / 2.0 / kDegreesPerRadian;
  SetArrowLength(std::cos(half) * s);
  SetArrowWidth(2.0 * std::sin(half) * s);
}

void Pen::SetStyle(EntData* entity, int index) {
  if (!gPenStyles || index < 0 || index > gPenStyles->GetCount()) return;
  StyleIndex = static_cast<std::uint8_t>(index);
  ApplyStyle(entity);
  // The setters used by ApplyStyle drop the index.
  StyleIndex = static_cast<std::uint8_t>(index);
}

void Pen::ApplyStyle(EntData* /*entity*/) {
  if (!gPenStyles || StyleIndex == 0) return;
  const PenStyle* style = gPenStyles->GetStyle(StyleIndex);
  if (!style) return;
  SetColor(style->color);
  SetPattern(style->pattern);
  SetWidth(style->scale);
  SetWeight(style->weight);
}
