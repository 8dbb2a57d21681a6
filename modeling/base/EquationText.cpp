#include "base/EquationText.h"

#include <string_view>

#include "base/CLocaleNumbers.h"
#include "base/DocumentVariables.h"
#include "base/EvalValueText.h"

namespace {

constexpr short kDiameter = 6;
constexpr short kAngularKind = 2;

}  // namespace

std::string EquationNumberText(double value) { return CFormatText("%.17g", value); }

bool NormalizeValueText(std::string& text) {
  const char* end = nullptr;
  double value = 0;
  if (!EvalValueText(text.c_str(), &end, &value, 1) || !end) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  std::string number = EquationNumberText(value);
  if (number.size() > kEquationTextMax) return false;
  text = std::move(number);
  return true;
}

bool EvaluateEquationValue(const std::string& text, double* value) {
  const char* end = nullptr;
  double result = 0;
  if (!value || !EvalValueText(text.c_str(), &end, &result, 0) || !end) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *value = result;
  return true;
}

bool HalveDiameterText(const Equation& record, std::string& text) {
  if (record.code != kDiameter || text.empty() || record.kind == kAngularKind) return true;
  static constexpr std::string_view kOpen = "(", kClose = ")/2.0";
  if (text.size() + kOpen.size() + kClose.size() > kEquationTextMax) return false;
  text = std::string(kOpen) + text + std::string(kClose);
  return true;
}
