#include "base/DocumentVariables.h"

#include "base/EquationSolverHooks.h"
#include "base/LengthUnits.h"

EquationList* gVarList = nullptr;

namespace {

EquationDependencyHook gDependencyHook = nullptr;

// No operation builds nodes that lead back to themselves; a file or a solver
// might, and such a chain ends here with the neutral value.
constexpr int kMaxNodeDepth = 256;

bool Holds(std::int16_t code, double left, double right) {
  switch (code) {
    case 101: return left == right;
    case 102: return left != right;
    case 103: return left >= right;
    case 104: return left <= right;
    case 105: return left != 0.0 && right != 0.0;
    case 106: return left != 0.0 || right != 0.0;
    case 107: return left > right;
    case 108: return left < right;
    default: return false;
  }
}

bool IsLinearVariableKind(std::int16_t kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 6; }

double EvaluateNode(const Equation* node, void* context, int depth) {
  if (!node || depth > kMaxNodeDepth) return 0.0;
  if (node->kind == Equation::kConditional) {
    const double left = EvaluateNode(node->left, context, depth + 1);
    const double right = EvaluateNode(node->right, context, depth + 1);
    return EvaluateNode(Holds(node->code, left, right) ? node->thenBranch : node->elseBranch, context, depth + 1);
  }
  if (IsLinearVariableKind(node->kind)) {
    double sum = 0.0;
    for (const auto& term : node->terms) {
      void* variable = nullptr;
      if (term && EQN_TermVariable(term.get(), context, &variable))
        sum += term->coefficient * EQN_VariableValue(variable, 1);
    }
    return -(sum + node->constant);
  }
  double result = 0.0;
  EQN_EvaluateOther(context, -1, &node->terms, GetSolverHandle(), &result);
  return result;
}

}  // namespace

Equation::Equation() { Reset(); }

Equation::Equation(std::int16_t code) : Equation() { this->code = code; }

void Equation::Reset() {
  name.clear();
  expression.clear();
  dimensionId = 0;
  kind = code = aux = 0;
  value = 0.0;
  unit = GetDocumentUnit();
  flag = 0;
  thenBranch = elseBranch = left = right = nullptr;
  coefficient = 1.0;
  solverA = 0;
  solverB = solverC = solverD = 0;
  constant = 0.0;
}

double Equation::Evaluate(void* context) const { return EvaluateNode(this, context, 0); }

EquationList::~EquationList() {
  for (int i = 0; i < Count(); ++i) delete At(i);
}

bool EquationList::Append(std::unique_ptr<Equation> record) {
  if (!record || !Add(record.get())) return false;
  record.release();
  return true;
}

bool EquationList::Delete(const Equation* record) {
  if (!record || !Remove(record)) return false;
  delete record;
  return true;
}

void SetEquationDependencyHook(EquationDependencyHook hook) { gDependencyHook = hook; }

bool FindExprDocumentVariable(const char* name, double* inches) {
  if (!gVarList || !name || !inches) return false;
  for (int i = 0; i < gVarList->Count(); ++i) {
    const Equation* record = gVarList->At(i);
    if (!record || record->name != name) continue;
    *inches = record->value;
    if (gDependencyHook) gDependencyHook(record->name.c_str());
    return true;
  }
  return false;
}
