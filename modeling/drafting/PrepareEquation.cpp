#include "drafting/PrepareEquation.h"

#include <string>

#include "base/DocumentVariables.h"
#include "base/EquationSolverHooks.h"
#include "base/EquationText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "drafting/DimensionQueries.h"

namespace {

constexpr short kAngularKind = 2;

short Refuse(const Equation& record) {
  Log::Warning("The equation of variable \"" + record.name + "\" is too long to be solved.");
  return PrepareResult::kTooLong;
}

}  // namespace

short PrepareEquation(std::int32_t sketchId, Equation* record, EntData* dimension, short pass) {
  if (!record) return PrepareResult::kOtherPass;
  std::string text = record->expression;
  if (text.size() > kEquationTextMax) return Refuse(*record);
  if (text.empty()) {
    if (dimension) {
      EntData* textItem = nullptr;
      bool measured = false;
      const double value = DimensionValue(dimension, &textItem, 1, &measured);
      if (measured) record->value = value;
    }
    text = EquationNumberText(InchesToUnit(record->value, GetDocumentUnit()));
  }
  record->terms.clear();
  double constant = 0.0;
  record->kind = EQN_ParseEquation(sketchId, text.c_str(), &record->terms, &constant);
  NormalizeValueText(text);
  if (!HalveDiameterText(*record, text)) return Refuse(*record);
  if ((pass == 3 && record->kind == kAngularKind) || (pass == 1 && record->kind != kAngularKind))
    return PrepareResult::kOtherPass;
  record->constant = constant;
  switch (record->kind) {
    case 2: EQN_SolveKind2(sketchId, record, text.c_str(), dimension); break;
    case 3: EQN_SolveKind3(sketchId, record, constant, dimension); break;
    case 4: EQN_SolveKind4(sketchId, record, dimension); break;
    case 5: EQN_SolveKind5(sketchId, record, dimension); break;
    case 6: EQN_SolveKind6(sketchId, record, text.c_str(), dimension); break;
    default: break;
  }
  return PrepareResult::kHanded;
}
