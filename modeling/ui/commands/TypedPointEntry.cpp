#include "ui/commands/TypedPointEntry.h"

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/UnitLabels.h"
#include "dialogs/zolInputXYZDlgC.h"

namespace {

constexpr int kPromptText = 2710;

}  // namespace

bool IsTypedPointKey(std::uint8_t key) { return (key >= '0' && key <= '9') || key == '+' || key == '-' || key == '.'; }

std::string TypedPointPrompt() {
  std::string prompt = LanguageText(kPromptText);
  // The unit's name goes in as text, never as a format of its own.
  const std::string unit = UnitLabel(GetDocumentUnit(), kUnitName, true);
  if (const auto at = prompt.find("%s"); at != std::string::npos)
    prompt.replace(at, 2, unit);
  else if (!unit.empty())
    prompt += " (" + unit + ")";
  return prompt;
}

bool AskTypedPoint(Pt3D* point, std::uint8_t key) {
  if (!point) return false;
  const LengthUnit unit = GetDocumentUnit();
  double x = InchesToUnit(point->x, unit), y = InchesToUnit(point->y, unit), z = InchesToUnit(point->z, unit);
  const char typed[2] = {IsTypedPointKey(key) ? static_cast<char>(key) : '\0', '\0'};
  if (RunInputXYZDlg(TypedPointPrompt().c_str(), &x, &y, &z, typed) != 1) return false;
  *point = {UnitToInches(x, unit), UnitToInches(y, unit), UnitToInches(z, unit)};
  return true;
}
