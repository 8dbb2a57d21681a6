// Variables as equation nodes: what each kind evaluates to with the solver
// hooks inert, and the equation texts handed to the solver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/DocumentVariables.h"
#include "base/EquationText.h"
#include "base/EvalValueText.h"
#include "base/ExprVariables.h"
#include "base/MessageBoxDlg.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

std::unique_ptr<Equation> Value(double value) {
  auto node = std::make_unique<Equation>();
  node->kind = 1;
  node->constant = -value;
  return node;
}

TEST(Equation, AConditionalNodeTakesTheBranchItsComparisonChooses) {
  const auto yes = Value(10), no = Value(20);
  struct Case {
    std::int16_t code;
    double left, right;
    double expected;
  };
  const Case cases[] = {
      {101, 2, 2, 10},  {101, 2, 3, 20},  {102, 2, 3, 10},  {102, 2, 2, 20},  {103, 2, 2, 10},
      {103, 1, 2, 20},  {104, 2, 2, 10},  {104, 3, 2, 20},  {105, 1, -1, 10}, {105, 0, 1, 20},
      {106, 0, -2, 10}, {106, 0, 0, 20},  {107, 2, 2, 20},  {107, 3, 2, 10},  {108, 1, 2, 10},
      {108, 2, 2, 20},  {100, 2, 2, 20},  {109, 2, 2, 20},  {101, 1, 1 + 1e-15, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.left) + " " + std::to_string(c.right));
    const auto left = Value(c.left), right = Value(c.right);
    Equation node(c.code);
    node.kind = Equation::kConditional;
    node.left = left.get();
    node.right = right.get();
    node.thenBranch = yes.get();
    node.elseBranch = no.get();
    EXPECT_EQ(node.Evaluate(nullptr), c.expected);
  }
}

TEST(Equation, LinearNodesGiveTheirNegatedConstantAndOtherKindsZero) {
  struct Case {
    std::int16_t kind;
    double expected;
  };
  for (const Case& c : {Case{1, -2.5}, Case{2, -2.5}, Case{3, -2.5}, Case{6, -2.5}, Case{0, 0}, Case{4, 0},
                        Case{7, 0}}) {
    SCOPED_TRACE(c.kind);
    Equation node;
    node.kind = c.kind;
    node.constant = 2.5;
    node.terms.push_back(Value(4));
    node.terms.push_back(nullptr);
    EXPECT_EQ(node.Evaluate(nullptr), c.expected) << "terms have no solver variable";
  }
}

TEST(Equation, AConditionalWithoutOperandsOrLeadingBackToItselfEndsAtZero) {
  Equation node(101);
  node.kind = Equation::kConditional;
  EXPECT_EQ(node.Evaluate(nullptr), 0.0);
  node.thenBranch = &node;
  EXPECT_EQ(node.Evaluate(nullptr), 0.0);
}

TEST(Equation, AResetRecordTakesTheDocumentUnitAndKeepsNoLinks) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = 4;
  Equation node(6);
  EXPECT_EQ(node.code, 6);
  EXPECT_EQ(node.unit, 4);
  const auto other = Value(1);
  node.name = "Width";
  node.kind = 5;
  node.left = other.get();
  node.coefficient = 3;
  node.Reset();
  EXPECT_EQ(node.name, "");
  EXPECT_EQ(node.code, 0);
  EXPECT_EQ(node.left, nullptr);
  EXPECT_EQ(node.coefficient, 1.0);
}

class EquationTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserMacrosPath(zoltest::MakeTempFolder("equations") + "UserMacros.ini");
    ExprVars().Reset();
    prefs_.unitPrefs.UnitType = 1;
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    ExprVars().Reset();
    SetUserMacrosPath("");
  }
  PrefsMgr prefs_;
};

TEST_F(EquationTexts, AValueTextBecomesItsValueWithEveryDigitInTheCForm) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"1+2", "3"},
      {"1.5 ", "1.5"},
      {"0.1", "0.10000000000000001"},
      {"1e300*10", "1.0000000000000001e+301"},
      {"-1e300*1e8", "-1e+308"},
      {"A+1", "A+1"},
      {"2 3", "2 3"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(NormalizeValueText(text), std::string(c.expected) != c.text) << c.text;
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(EquationTexts, ADiameterEquationIsHalvedWhenItFits) {
  struct Case {
    std::int16_t code, kind;
    std::string text;
    bool fits;
    std::string expected;
  };
  const std::string longest(kEquationTextMax - 6, '1');
  const Case cases[] = {
      {6, 0, "A+1", true, "(A+1)/2.0"},
      {6, 0, "", true, ""},
      {6, 2, "A+1", true, "A+1"},
      {5, 0, "A+1", true, "A+1"},
      {6, 0, longest, true, "(" + longest + ")/2.0"},
      {6, 0, longest + "1", false, longest + "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    Equation record(c.code);
    record.kind = c.kind;
    std::string text = c.text;
    EXPECT_EQ(HalveDiameterText(record, text), c.fits);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
