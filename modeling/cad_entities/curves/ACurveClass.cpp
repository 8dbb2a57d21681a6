#include "cad_entities/curves/ACurveClass.h"

#include "kernel/Body.h"

ACurveClass::ACurveClass() { Header.SetKind(EntKind::kKernelCurve); }

ACurveClass::~ACurveClass() {
  kern::BodyPtr owned(KernelEntity);
  KernelEntity = nullptr;
}
