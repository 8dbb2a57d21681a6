// A variable's equation prepared for the solver in the passes of a sketch's
// solve, with the solver hooks inert: what each pass takes, and equations
// too long to hand on.
#include "drafting/PrepareEquation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/DocumentVariables.h"
#include "base/EquationText.h"
#include "base/ExprVariables.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "drafting/DimensionQueries.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

// Runs equations through PrepareEquation with a chosen code, pass and optional dimension, and
// checks both the returned result and what is left in the record. The fixture points the user
// macros at a temporary path, clears the shared expression variables before and after each test,
// and answers message boxes with 1 so that none waits for a user. A separate test covers the
// dimension queries, which report that nothing was measured.
class PrepareEquationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserMacrosPath(zoltest::MakeTempFolder("prepare") + "UserMacros.ini");
    ExprVars().Reset();
    prefs_.unitPrefs.UnitType = 1;
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    dimension_.Header.SetKind(EntKind::kDimension);
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    ExprVars().Reset();
    SetUserMacrosPath("");
  }
  PrefsMgr prefs_;
  EntData dimension_;
};

TEST_F(PrepareEquationTest, PassThreeTakesWhatTheParseLeavesAndPassOneOnlyAngularEquations) {
  struct Case {
    const char* why;
    std::int16_t code;
    std::string expression;
    bool withDimension;
    short pass;
    short result;
  };
  // Names no variable holds: the texts do not evaluate and stay as typed.
  const std::string longest(kEquationTextMax - 6, 'Q');
  const Case cases[] = {
      {"an equation", 5, "A+1", false, 3, PrepareResult::kHanded},
      {"the angular pass", 5, "A+1", false, 1, PrepareResult::kOtherPass},
      {"a dimension's value", 1, "", true, 3, PrepareResult::kHanded},
      {"a stored value", 1, "", false, 3, PrepareResult::kHanded},
      {"a diameter halved to the last character", 6, longest, false, 3, PrepareResult::kHanded},
      {"a diameter whose halving does not fit", 6, longest + "Q", false, 3, PrepareResult::kTooLong},
      {"an expression longer than the text", 5, std::string(kEquationTextMax + 1, '1'), false, 3,
       PrepareResult::kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Equation record(c.code);
    record.expression = c.expression;
    // The kind, value, constant and term are set to stale contents first, so the checks show which
    // of them a pass replaced.
    record.kind = 2;
    record.value = 2.0;
    record.constant = 7.5;
    record.terms.push_back(std::make_unique<Equation>());
    EXPECT_EQ(PrepareEquation(40, &record, c.withDimension ? &dimension_ : nullptr, c.pass), c.result);
    // The constant is replaced only when the equation is handed on. An equation left for another
    // pass or refused as too long keeps 7.5, even though its kind and terms may already be
    // rewritten.
    EXPECT_EQ(record.constant, c.result == PrepareResult::kHanded ? 0.0 : 7.5) << "the parse gave no constant";
    EXPECT_EQ(record.value, 2.0) << "a dimension that cannot be measured leaves the value";
    // A diameter is parsed before its halved text is found too long, so its kind and terms are
    // already cleared. The overlong plain expression is left out, and nothing is checked about its
    // kind and terms.
    if (c.result != PrepareResult::kTooLong || c.code == 6) {
      EXPECT_EQ(record.kind, 0) << "the kind the parse gave";
      EXPECT_TRUE(record.terms.empty());
    }
  }
}

TEST(DimensionValues, AreNotAvailableAndGiveZero) {
  EntData dimension;
  dimension.Header.SetKind(EntKind::kDimension);
  // Starts out pointing at the dimension, and measured starts true, so the checks prove that the
  // query resets both when it fails.
  EntData* item = &dimension;
  bool measured = true;
  EXPECT_EQ(DimensionValue(&dimension, &item, 1, &measured), 0.0);
  EXPECT_FALSE(measured);
  EXPECT_EQ(item, nullptr);
  std::string text = "old";
  EXPECT_EQ(GetDimensionTextString(&dimension, text), 0);
  // The old text must go even though the call reports 0, or a caller could show a stale value.
  EXPECT_EQ(text, "");
}

}  // namespace
