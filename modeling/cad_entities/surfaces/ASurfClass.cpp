#include "cad_entities/surfaces/ASurfClass.h"

#include <new>

#include "cad_entities/core/EntClasses.h"
#include "kernel/Body.h"

ASurfClass::ASurfClass() { Header.SetKind(EntKind::kKernelSurface); }

namespace {

// Lets code below the class make entities of its kind.
const bool kRegistered = RegisterEntityClass(EntKind::kKernelSurface, []() -> EntData* { return new (std::nothrow) ASurfClass; });

}  // namespace

ASurfClass::~ASurfClass() {
  FreeData();
  kern::BodyPtr owned(Body);
  Body = nullptr;
}

void ASurfClass::FreeData() {}
