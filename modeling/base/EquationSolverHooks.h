#pragma once
// The calls through which equations and sketches reach a constraint solver.
// No solver is attached: every hook does nothing and answers the fixed value
// its comment gives, so that the equation machinery runs to its end with
// neutral results. A solver attached later keeps these names, arguments and
// the order in which they are called.
#include <cstdint>

#include "base/DocumentVariables.h"

class EntData;

// The solver's handle; never set, always null.
void* GetSolverHandle();

// Whether the term stands for a solver variable (0: none; out untouched).
std::int16_t EQN_TermVariable(const Equation* term, void* context, void** variable);
// 0.0.
double EQN_VariableValue(void* variable, std::int16_t which);
// A node of another kind: 0 and out untouched.
std::int16_t EQN_EvaluateOther(void* context, std::int16_t which, const EquationTerms* terms, void* solver,
                               double* result);
// Parses the text into terms and a constant; answers the node kind (0; the
// terms and the constant untouched).
std::int16_t EQN_ParseEquation(std::int32_t sketchId, const char* text, EquationTerms* terms, double* constant);
// The equation of that name in the sketch: 0, not found.
std::int16_t EQN_FindEquation(const char* name, std::int32_t sketchId, Equation** record);

// Hand a prepared equation to the solver: nothing happens.
void EQN_SolveKind2(std::int32_t sketchId, Equation* record, const char* text, EntData* dimension);
void EQN_SolveKind3(std::int32_t sketchId, Equation* record, double constant, EntData* dimension);
void EQN_SolveKind4(std::int32_t sketchId, Equation* record, EntData* dimension);
void EQN_SolveKind5(std::int32_t sketchId, Equation* record, EntData* dimension);
void EQN_SolveKind6(std::int32_t sketchId, Equation* record, const char* text, EntData* dimension);

// Sketch geometry towards the solver: nothing happens.
void EQN_OpenSolver();
void EQN_AddGeometry(EntData* entity, std::int16_t fixed);
void EQN_AddConstraint(EntData* constraint);
void EQN_NoteCurve(EntData* entity);
// 0.
std::int16_t EQN_DimensionRemoved(EntData* dimension);
// 1.
std::int16_t EQN_DimensionChanged(EntData* dimension);
// 0.
std::int16_t EQN_AfterSupportMove(EntData* sketchSolid, void* contents, std::int16_t which);
// 0.0.
double EQN_FixedValue();
// Sets both words to 0; answers 0.
std::int16_t EQN_ZeroPair(std::int32_t words[2]);
