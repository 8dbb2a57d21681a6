/*
 * Records each kind that the end hook receives and checks that nested progress scopes report an
 * end only when the outermost one of their kind closes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/ProgressReport.h"

namespace {

std::vector<std::int16_t> gEnded;

class ProgressScopes : public ::testing::Test {
 protected:
  void SetUp() override {
    gEnded.clear();
    SetProgressHooks({nullptr, [](std::int16_t kind) { gEnded.push_back(kind); }});
  }
  void TearDown() override { SetProgressHooks({}); }
};

TEST_F(ProgressScopes, OnlyTheOutermostScopeOfAKindEndsIt) {
  {
    const ProgressScope outer(kProgressDialog);
    {
      const ProgressScope inner(kProgressDialog);
      const ProgressScope other(kProgressStatusBar);
    }
    // inner has closed too, but outer still holds the dialog kind.
    EXPECT_EQ(gEnded, std::vector<std::int16_t>{kProgressStatusBar});
  }
  EXPECT_EQ(gEnded, (std::vector<std::int16_t>{kProgressStatusBar, kProgressDialog}));
}

}  // namespace
