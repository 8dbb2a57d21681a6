#pragma once
// A document's variables: the records of its equation system, which typed
// expressions read by name before the variables of "UserMacros.ini". Each
// document owns its list; gVarList points at the current document's and is
// null while no document is current. Nothing here solves equations: the
// records hold the values the equation system last gave them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/EquationDependencies.h"
#include "base/zolList.h"

// One variable of a document's equation system, which is also a node of an
// equation: a conditional node (kind 5) picks one of two branches by
// comparing two operands, a linear node (kinds 1, 2, 3, 6) sums weighted
// terms. The solver that would give the nodes their meaning is not attached
// (EquationSolverHooks.h): linear nodes evaluate to their negated constant.
struct Equation;
using EquationTerms = std::vector<std::unique_ptr<Equation>>;

struct Equation {
  // Buffer sizes of the names and expressions the file and the dialogs
  // keep, terminator included.
  static constexpr std::size_t kNameSize = 255;
  static constexpr std::size_t kExpressionSize = 257;

  static constexpr std::int16_t kConditional = 5;

  Equation();
  explicit Equation(std::int16_t code);
  Equation(const Equation&) = delete;
  Equation& operator=(const Equation&) = delete;

  // Empty texts, no dimension, value 0, the document's unit, no links,
  // coefficient 1; the terms are kept.
  void Reset();
  // The value of the record as a node; context goes unchanged to every
  // branch and to the solver hooks.
  double Evaluate(void* context) const;

  std::string name;
  // The equation typed for the variable; empty when it only mirrors a
  // dimension.
  std::string expression;
  // The driving dimension's entity id; 0 none.
  std::int32_t dimensionId = 0;
  // Node kind: 5 conditional; 1, 2, 3, 6 linear; others through the solver.
  std::int16_t kind = 0;
  // Kind 5: the comparison, 101..108. A variable: its type for the
  // Equations dialog, 1 linear, 2 angular (never converted), 5 free,
  // 6 diameter (its equation halved), 7 radius.
  std::int16_t code = 0;
  // Lengths in inches.
  double value = 0;
  // Kept in the file, not interpreted.
  std::int16_t aux = 0;
  // The document's unit code when reset; kept in the file as a boolean.
  std::int16_t unit = 0;
  // Kept in the file as a boolean, not interpreted.
  std::int16_t flag = 0;
  // Not owned.
  const Equation* thenBranch = nullptr;
  const Equation* elseBranch = nullptr;
  const Equation* left = nullptr;
  const Equation* right = nullptr;
  // The weight of the record as a term of a linear node.
  double coefficient = 1;
  std::int16_t solverA = 0;
  std::int32_t solverB = 0;
  // A linear node's terms, owned.
  EquationTerms terms;
  std::int32_t solverC = 0;
  std::int32_t solverD = 0;
  // A linear node's constant part.
  double constant = 0;
};

// A document's variable list: a pointer list of Equation records that owns
// them.
class EquationList : public zolList {
 public:
  EquationList() = default;
  ~EquationList() override;
  EquationList(const EquationList&) = delete;
  EquationList& operator=(const EquationList&) = delete;

  // Takes the record; false (and the record destroyed) when the list could
  // not grow or no record was given.
  bool Append(std::unique_ptr<Equation> record);
  // Null for an index outside the list.
  Equation* At(int index) const { return static_cast<Equation*>(Get(index)); }
  // Removes the record from the list and destroys it; false when not listed.
  bool Delete(const Equation* record);

  // What the document's equations depend on; it stays with the document
  // and is saved with it.
  EquationDependencies& Dependencies() { return dependencies_; }
  const EquationDependencies& Dependencies() const { return dependencies_; }

 private:
  EquationDependencies dependencies_;
};

extern EquationList* gVarList;

// The current document's variable of that name (compared with case): its
// value in inches. A name found is told to the dependency hook. False when
// there is no current document or no such variable.
bool FindExprDocumentVariable(const char* name, double* inches);

// Told every name an expression resolved against the document's variables,
// so that the equation being edited can record what it depends on. None is
// installed without an equations window: nothing is recorded.
using EquationDependencyHook = void (*)(const char* name);
void SetEquationDependencyHook(EquationDependencyHook hook);
