#pragma once
// A kernel document with a layer table and a fresh sketch state, in which
// sketches are made and moved.
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"

namespace zoltest {

class SketchDocumentTest : public KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    savedLayers_ = gLayers;
    gLayers = &layers_;
    CurrentSketchState() = SketchState{};
  }
  void TearDown() override {
    CurrentSketchState() = SketchState{};
    gLayers = savedLayers_;
    KernelDocumentTest::TearDown();
  }

  LayerClass layers_{true, false};

 private:
  LayerClass* savedLayers_ = nullptr;
};

}  // namespace zoltest
