#pragma once
// A document's variables: the records of its equation system, which typed
// expressions read by name before the variables of "UserMacros.ini". Each
// document owns its list; gVarList points at the current document's and is
// null while no document is current. Nothing here solves equations: the
// records hold the values the equation system last gave them.
#include <cstdint>
#include <memory>
#include <string>

#include "base/zolList.h"

// One variable of a document's equation system.
struct Equation {
  static constexpr std::size_t kNameSize = 255;
  static constexpr std::size_t kExpressionSize = 257;

  std::string name;
  std::string expression;
  // The key of the owning parametric solid; 0 none.
  std::int32_t owner = 0;
  // 0 not classified.
  std::int16_t exprClass = 0;
  // 1 linear, 2 angular, 5 equation, 6 diameter, 7 radius.
  std::int16_t kind = 0;
  // Lengths in inches, diameters halved.
  double value = 0;
  std::int16_t locked = 0;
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
