#pragma once
// A current page setup of its own and a measured printer page for the
// tests of the page layout; both are put back afterwards.
#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "display/view/PageSetup.h"
#include "windows/system/PrinterPage.h"

class MeasuredPageFixture : public ::testing::Test {
 protected:
  explicit MeasuredPageFixture(const PrinterPageInfo& info) : info_(info) {}
  void SetUp() override {
    saved_ = globals;
    globals = &context_;
    context_.CurPageSetup = &page_;
    SetPrinterPage(info_);
  }
  void TearDown() override {
    SetPrinterPage({});
    globals = saved_;
  }
  PrinterPageInfo info_;
  AppContext context_;
  AppContext* saved_ = nullptr;
  PageSetup page_;
};
