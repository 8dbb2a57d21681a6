#include "base/DocumentVariables.h"

EquationList* gVarList = nullptr;

namespace {

EquationDependencyHook gDependencyHook = nullptr;

}  // namespace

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
