#include "cad_entities/surfaces/ASurfClass.h"

#include "kernel/Body.h"

ASurfClass::ASurfClass() { Header.SetKind(EntKind::kKernelSurface); }

ASurfClass::~ASurfClass() {
  FreeData();
  kern::BodyPtr owned(Body);
  Body = nullptr;
}

void ASurfClass::FreeData() {}
