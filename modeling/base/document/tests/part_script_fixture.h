#pragma once
// A current document with the kernel started, for part scripts; the reader
// is emptied after each test.
#include <gtest/gtest.h>

#include "acis/AcisKernel.h"
#include "base/document/PartScript.h"
#include "document_fixture.h"

class PartScriptDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  void TearDown() override {
    PartScript_Reset();
    DocumentTest::TearDown();
  }
};
