#include "base/EquationSolverHooks.h"

void* GetSolverHandle() { return nullptr; }

std::int16_t EQN_TermVariable(const Equation*, void*, void**) { return 0; }
double EQN_VariableValue(void*, std::int16_t) { return 0.0; }
std::int16_t EQN_EvaluateOther(void*, std::int16_t, const EquationTerms*, void*, double*) { return 0; }
std::int16_t EQN_ParseEquation(std::int32_t, const char*, EquationTerms*, double*) { return 0; }
std::int16_t EQN_FindEquation(const char*, std::int32_t, Equation**) { return 0; }

void EQN_SolveKind2(std::int32_t, Equation*, const char*, EntData*) {}
void EQN_SolveKind3(std::int32_t, Equation*, double, EntData*) {}
void EQN_SolveKind4(std::int32_t, Equation*, EntData*) {}
void EQN_SolveKind5(std::int32_t, Equation*, EntData*) {}
void EQN_SolveKind6(std::int32_t, Equation*, const char*, EntData*) {}

void EQN_OpenSolver() {}
void EQN_AddGeometry(EntData*, std::int16_t) {}
void EQN_AddConstraint(EntData*) {}
void EQN_NoteCurve(EntData*) {}
std::int16_t EQN_DimensionRemoved(EntData*) { return 0; }
std::int16_t EQN_DimensionChanged(EntData*) { return 1; }
std::int16_t EQN_AfterSupportMove(EntData*, void*, std::int16_t) { return 0; }
double EQN_FixedValue() { return 0.0; }

std::int16_t EQN_ZeroPair(std::int32_t words[2]) {
  if (words) words[0] = words[1] = 0;
  return 0;
}
