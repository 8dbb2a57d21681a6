#pragma once
// A kernel document with the curve builders installed, for the tests of the
// hidden history records: listed lines and kernel surfaces, and a record's
// children of a link kind.
#include <vector>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Body.h"

namespace zoltest {

class RecordDocumentTest : public KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
  }
  template <class T>
  T* Listed(T* entity) {
    list_.Append(entity);
    return entity;
  }
  EntData* ListedLine(const Pt3D& a, const Pt3D& b) { return Listed(LineClass::ConstructFromTwoPoints(a, b)); }
  ASurfClass* ListedSurface(kern::BodyPtr body, std::uint8_t type) {
    auto* surface = Listed(new ASurfClass);
    if (body) ReplaceAcisEntity(surface, body.release(), 1);
    surface->Header.SetSubType(type);
    return surface;
  }
  static std::vector<EntData*> Children(ASurfClass* record, std::uint8_t kind) {
    zolList linked;
    LINK_CollectLinked(&linked, record, LinkDirection::kToChild, kind);
    std::vector<EntData*> out;
    for (int i = 0; i < linked.Count(); ++i) out.push_back(static_cast<EntData*>(linked.Get(i)));
    return out;
  }
};

}  // namespace zoltest
