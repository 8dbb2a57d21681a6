#include "cad_entities/curves/ACurveClass.h"

#include <new>

#include "cad_entities/core/EntClasses.h"
#include "cad_entities/curves/ACurveEvaluation.h"
#include "kernel/Body.h"

ACurveClass::ACurveClass() { Header.SetKind(EntKind::kKernelCurve); }

namespace {

// Lets code below the class make entities of its kind.
const bool kRegistered = [] {
  InstallKernelCurveEvaluation();
  return RegisterEntityClass(EntKind::kKernelCurve, []() -> EntData* { return new (std::nothrow) ACurveClass; });
}();

}  // namespace

ACurveClass::~ACurveClass() {
  kern::BodyPtr owned(KernelEntity);
  KernelEntity = nullptr;
}
