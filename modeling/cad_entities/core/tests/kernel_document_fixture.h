#pragma once
// A started kernel, an application context and a current entity list that
// the test owns, with bound solids of blocks.
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"

namespace zoltest {

class KernelDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    globals = saved_;
  }
  // A listed solid bound to a block between the corners, with fresh ids.
  SolidClass* BlockSolid(const kern::Pt& low, const kern::Pt& high, std::uint8_t subType = 0) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = subType;
    list_.Append(solid);
    return solid;
  }

  AppContext context_;
  EntListClass list_;

 private:
  AppContext* saved_ = nullptr;
};

}  // namespace zoltest
