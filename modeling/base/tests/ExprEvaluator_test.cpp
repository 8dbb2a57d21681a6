// Typed expressions as the user enters them: results, failures with and
// without a message, named variables and their file, under every locale.
#include "base/ExprEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/DocumentVariables.h"
#include "base/EvalValueText.h"
#include "base/ExprVariables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

enum class Outcome { Value, Fails, Message };

struct ExprEvaluatorCase {
  std::string text;
  Outcome outcome;
  double value = 0;
  std::string message = {};  // a part of the message shown
};

// A clean variable table, a user macros file of the test's own, inch units
// and message boxes answered here.
class Expressions : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserMacrosPath(zoltest::MakeTempFolder("macros") + "UserMacros.ini");
    double unused = 0;
    const char* end = nullptr;
    EvalValueText("0", &end, &unused, 0);  // the first call loads the (empty) file
    ExprVars().Reset();
    prefs_.unitPrefs.UnitType = 1;
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      messages_.push_back(text);
      titles_.push_back(title);
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    ExprVars().Reset();
    SetUserMacrosPath("");
  }

  // The value, or NAN on failure; the shown message goes to messages_.
  double Eval(const std::string& text, const char** endOut = nullptr) {
    double value = -999;
    const char* end = nullptr;
    const int16_t ok = EvalValueText(text.c_str(), &end, &value, 1);
    if (endOut) *endOut = end;
    return ok ? value : NAN;
  }

  void Expect(const std::vector<ExprEvaluatorCase>& cases) {
    for (const ExprEvaluatorCase& c : cases) {
      messages_.clear();
      const double value = Eval(c.text);
      switch (c.outcome) {
        case Outcome::Value:
          EXPECT_NEAR(value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.text;
          EXPECT_TRUE(messages_.empty()) << c.text;
          break;
        case Outcome::Fails:
          EXPECT_TRUE(std::isnan(value)) << c.text << " gave " << value;
          EXPECT_TRUE(messages_.empty()) << c.text << ": " << (messages_.empty() ? "" : messages_[0]);
          break;
        case Outcome::Message:
          EXPECT_TRUE(std::isnan(value)) << c.text << " gave " << value;
          ASSERT_EQ(messages_.size(), 1u) << c.text;
          EXPECT_NE(messages_[0].find(c.message), std::string::npos) << c.text << ": " << messages_[0];
          break;
      }
    }
  }

  PrefsMgr prefs_;
  std::vector<std::string> messages_, titles_;
};

TEST_F(Expressions, OperatorsPrecedenceAndChains) {
  Expect({
      {"2+3*4", Outcome::Value, 14},
      {"(2+3)*4", Outcome::Value, 20},
      {"2^10", Outcome::Value, 1024},
      {"-2^2", Outcome::Value, 4},
      {"2^3^2", Outcome::Fails},
      {"10/4", Outcome::Value, 2.5},
      {"7%3", Outcome::Value, 1},
      {"-7%3", Outcome::Value, -1},
      {"7%3*2", Outcome::Fails},
      {"2*7 % 3", Outcome::Value, 2},
      {"1.0/0", Outcome::Message, 0, "Division by zero"},
      {"8/2^2", Outcome::Value, 16},
      {"2^1/2", Outcome::Value, std::sqrt(2.0)},
      {"8.0/2^2", Outcome::Value, 2},
      {"1<2", Outcome::Value, 1},
      {"1<1", Outcome::Value, 0},
      {"1<=1", Outcome::Value, 1},
      {"2>=3", Outcome::Value, 0},
      {"1<2<3", Outcome::Fails},
      {"0.1+0.2=0.3", Outcome::Value, 1},
      {"1 and 0", Outcome::Value, 0},
      {"1 AND 2 and 3", Outcome::Value, 1},
      {"0 or 2", Outcome::Value, 1},
      {"0 or 0 or 1", Outcome::Fails},
      {"not 0", Outcome::Value, 1},
      {"not 5", Outcome::Value, 0},
      {"not 1 = 0", Outcome::Value, 1},
      {"2)", Outcome::Value, 2},
      {"1+", Outcome::Message, 0, ""},
      {"2*(3", Outcome::Message, 0, "(3"},
      {"1 2", Outcome::Fails},
      {"5!", Outcome::Fails},
  });
}

TEST_F(Expressions, Functions) {
  Expect({
      {"SIN(30)", Outcome::Value, 0.5},
      {"SINR(PI/6)", Outcome::Value, 0.5},
      {"cos (60)", Outcome::Value, 0.5},
      {"TAN(45)", Outcome::Value, 1},
      {"ATAN(1)", Outcome::Value, 45},
      {"ASIN(2)", Outcome::Value, 90},
      {"ACOS(-3)", Outcome::Value, 180},
      {"ACOSR(1)", Outcome::Value, 0},
      {"SQRT(-4)", Outcome::Value, 0},
      {"SQRT(16)", Outcome::Value, 4},
      {"ROUND(-2.5)", Outcome::Value, -3},
      {"ROUND(2.5)", Outcome::Value, 3},
      {"TRUNC(-2.7)", Outcome::Value, -2},
      {"TRUNCATE(2.7)", Outcome::Value, 2},
      {"CEIL(1.2)+CEILING(-1.2)+FLOOR(-1.2)", Outcome::Value, -1},
      {"FACT(5)", Outcome::Value, 120},
      {"FACT(0)", Outcome::Value, 1},
      {"FACTORIAL(12)", Outcome::Value, 479001600},
      {"FACT(13)", Outcome::Value, 6227020800.0},
      {"FACT(20)", Outcome::Value, 2432902008176640000.0},
      {"SIGN(-0.0)", Outcome::Value, 0},
      {"SIGN(-3)", Outcome::Value, -1},
      {"ODD(3)", Outcome::Value, 1},
      {"ODD(-3.5)", Outcome::Value, 1},
      {"EVEN(-4)", Outcome::Value, 1},
      {"ABS(-2)+NEG(3)+SQR(3)+CUBE(2)", Outcome::Value, 16},
      {"LOG(1000)+LN(EXP(2))", Outcome::Value, 5},
      {"RTOD(DTOR(90))", Outcome::Value, 90},
      {"SIN -30", Outcome::Fails},
      {"NOSUCH(1)", Outcome::Fails},
  });
}

TEST_F(Expressions, Conditionals) {
  Expect({
      {"IF(1>0; 10; 20)", Outcome::Value, 10},
      {"IF(0; 10; 20)+1", Outcome::Value, 21},
      {"2*IF(3>1; 3; 4)+1", Outcome::Value, 7},
      {"IF(1; IF(0;1;2); 3)", Outcome::Value, 2},
      {"if (2=2; (1+1); 5)", Outcome::Value, 2},
      {"IF(1; 2) + 3", Outcome::Message, 0, "Missed ';'"},
      {"IF(1; 2; 3 + 4", Outcome::Message, 0, "Missed ')'"},
      {"IF 1;2;3)", Outcome::Message, 0, "Missed '('"},
      {"IF(zz; 1; 2)", Outcome::Message, 0, "zz"},
      {"if(1;2;3", Outcome::Fails},
      {"IF(1;2)", Outcome::Fails},
      {"IF(1; " + std::string(600, '1') + "; 2)", Outcome::Message, 0, "too long"},
  });
}

// Bad texts of every size fail (with a message where one helps) and never
// overflow.
TEST_F(Expressions, BadAndHugeTextsFailCleanly) {
  std::string longSum = "1";
  for (int i = 0; i < 100000; ++i) longSum += "+1";
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "(";
  Expect({
      {"", Outcome::Fails},
      {"   ", Outcome::Fails},
      {"foo+1", Outcome::Fails},
      {"(1+2", Outcome::Fails},
      {"((1)", Outcome::Fails},
      {"1e308*10", Outcome::Message, 0, "out of range"},
      {"10^400", Outcome::Message, 0, "out of range"},
      {"1e999", Outcome::Message, 0, "out of range"},
      {"$big=$2E2002000002", Outcome::Message, 0, "out of range"},
      {"$big=10^999", Outcome::Message, 0, "out of range"},
      {"0x10", Outcome::Fails},
      {"inf", Outcome::Fails},
      {"nan", Outcome::Fails},
      {"5%0", Outcome::Message, 0, "Division by zero"},
      {"2147483648%2", Outcome::Message, 0, "out of range"},
      {"-2147483648%-1", Outcome::Message, 0, "out of range"},
      {"2147483647%-1", Outcome::Value, 0},
      {longSum, Outcome::Value, 100001},
      {deep + "1", Outcome::Message, 0, "nested too deeply"},
      {std::string(100000, '-') + "1", Outcome::Message, 0, "nested too deeply"},
      {std::string(300000, 'a'), Outcome::Fails},
  });
}

// Keywords are whole words: names that merely begin with them are names.
TEST_F(Expressions, KeywordsNeedAWordBoundary) {
  Eval("$notch=2");
  Eval("$iffy=3");
  Eval("$orbit=4");
  Eval("$andy=5");
  Expect({
      {"notch", Outcome::Value, 2},
      {"iffy + 100000", Outcome::Value, 100003},
      {"orbit*andy", Outcome::Value, 20},
      {"not(0)", Outcome::Value, 1},
      {"1 or(0)", Outcome::Value, 1},
  });
}

TEST_F(Expressions, RandomValuesStayInRangeAndFollowTheSeed) {
  ExprSetRandomSeed(7);
  std::vector<double> first;
  for (int i = 0; i < 200; ++i) {
    const double r = Eval("RND(10)");
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 10);
    first.push_back(r);
  }
  const double small = Eval("RND(0)");
  EXPECT_GE(small, 0);
  EXPECT_LE(small, 1);
  ExprSetRandomSeed(7);
  EXPECT_EQ(Eval("RND(10)"), first[0]);
  EXPECT_NE(first[0], first[1]);
}

TEST_F(Expressions, UnitWordsFractionsAndComposites) {
  Expect({
      {"10mm", Outcome::Value, 10 / 25.4},
      {"10MM", Outcome::Value, 10 / 25.4},
      {"10 mm", Outcome::Fails},
      {"1m", Outcome::Value, 1 / 0.0254},
      {"2ft", Outcome::Value, 24},
      {"1yd", Outcome::Value, 36},
      {"72pt", Outcome::Value, 1},
      {"3in", Outcome::Value, 3},
      {"3\"", Outcome::Value, 3},
      {"5' 3in", Outcome::Value, 63},
      {"5'3in", Outcome::Fails},
      {"5'-3in", Outcome::Value, 57},
      {"5' 3 1/2in", Outcome::Value, 63.5},
      {"1 1/2", Outcome::Value, 1.5},
      {"1/2in", Outcome::Value, 0.5},
      {"3/4.5", Outcome::Value, 3 / 4.5},
      {"1/0", Outcome::Message, 0, "Division by zero"},
      {"2,5", Outcome::Value, 2.5},
      {"1,5mm", Outcome::Value, 1.5 / 25.4},
      {"1e3", Outcome::Value, 1000},
      {"1.5cm*2", Outcome::Value, 3 / 2.54},
      {"2furlong", Outcome::Fails},
  });
  prefs_.unitPrefs.UnitType = 4;
  Expect({{"1in", Outcome::Value, 25.4}, {"2", Outcome::Value, 2}, {"1cm", Outcome::Value, 10}});
}

TEST_F(Expressions, ReportedMessagesCarryTheTitleAndSilentOnesShowNothing) {
  Eval("1/0");
  ASSERT_EQ(titles_.size(), 1u);
  EXPECT_EQ(messages_[0], "Division by zero");
  EXPECT_EQ(titles_[0], LanguageText(5393));
  double value = 0;
  const char* end = nullptr;
  EXPECT_EQ(EvalValueText("1/0", &end, &value, 0), 0);
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(Expressions, EndPositionShowsWhereEvaluationStopped) {
  const char* end = nullptr;
  EXPECT_TRUE(std::isnan(Eval("10 mm", &end)));
  EXPECT_STREQ(end, "mm");
  EXPECT_EQ(Eval("1+2)", &end), 3);
  EXPECT_STREQ(end, ")");
  EXPECT_EQ(Eval("IF(1; 2; 3) + 4)", &end), 6);
  EXPECT_STREQ(end, ")");
}

// Assignments in an inch document, one after the other.
TEST_F(Expressions, AssignmentsParametersConstantsAndMacros) {
  EXPECT_EQ(Eval("$a=5"), 5);
  EXPECT_EQ(Eval("a*2"), 10);
  EXPECT_EQ(Eval("A*2"), 10);
  EXPECT_EQ(Eval("$k=#3"), 3);
  EXPECT_EQ(Eval("$k=4"), 4);
  EXPECT_EQ(Eval("k"), 3);
  Eval("$m=$a+1");
  Eval("$a=7");
  EXPECT_EQ(Eval("m"), 8);
  const int count = ExprVars().Count();
  EXPECT_TRUE(std::isnan(Eval("$q")));
  EXPECT_EQ(ExprVars().Count(), count);
  Eval("$ b=1");
  EXPECT_NE(ExprVars().Find(" b"), nullptr);
  EXPECT_TRUE(std::isnan(Eval("b")));
  Eval("$$w=2");
  EXPECT_EQ(Eval("1+$w"), 3);  // a text that starts with "$" assigns
  // Constants are protected from every kind of store.
  EXPECT_EQ(Eval("$pi=$2"), 2);
  EXPECT_EQ(Eval("$pi=2"), 2);
  EXPECT_NEAR(Eval("pi"), 3.141592653589793, 1e-15);
  EXPECT_FALSE(ExprVars().SetConst("K", 9));
  EXPECT_FALSE(ExprVars().SetParam("k", 9, true));
  EXPECT_EQ(Eval("k"), 3);
}

TEST_F(Expressions, MacrosThatLeadBackToThemselvesFail) {
  Expect({{"$s=$s+1", Outcome::Message, 0, "refers to itself"}});
  Expect({{"s", Outcome::Message, 0, "refers to itself"}});
  Eval("$p=$r+1");
  Expect({{"$r=$p*2", Outcome::Message, 0, "refers to itself"}});
  Eval("$r=3");
  EXPECT_EQ(Eval("p"), 4);
}

// Lengths are stored in inches: a millimetre document reads back what it
// stored; built-in constants and macro results are never converted.
TEST_F(Expressions, StoredLengthsFollowTheDocumentUnit) {
  prefs_.unitPrefs.UnitType = 4;
  EXPECT_EQ(Eval("$a=5"), 5);
  EXPECT_DOUBLE_EQ(ExprVars().Find("a")->Value, 5 / 25.4);
  EXPECT_DOUBLE_EQ(Eval("a"), 5);
  EXPECT_NEAR(Eval("pi"), 3.141592653589793, 1e-15);
  Eval("$m=$a+1");
  EXPECT_DOUBLE_EQ(Eval("m"), 6);
  EXPECT_TRUE(ExprVars_SetParam("$cliWd", 400));
  EXPECT_DOUBLE_EQ(Eval("0+$cliWd"), 400);
  prefs_.unitPrefs.UnitType = 1;
  EXPECT_DOUBLE_EQ(Eval("a"), 5 / 25.4);
}

// The current document's variables are read first, by their exact name, in
// inches converted to the document's unit; each name read is told to the
// dependency hook.
TEST_F(Expressions, DocumentVariablesComeBeforeFunctionsAndTheTable) {
  static std::vector<std::string> seen;
  seen.clear();
  SetEquationDependencyHook([](const char* name) { seen.emplace_back(name); });
  EquationList variables;
  for (const auto& [name, inches] : {std::pair<const char*, double>{"Width", 2}, {"sin", 1}, {"$gap", 0.5}}) {
    auto record = std::make_unique<Equation>();
    record->name = name;
    record->value = inches;
    ASSERT_TRUE(variables.Append(std::move(record)));
  }
  Eval("$width=3");
  gVarList = &variables;
  Expect({{"Width*2", Outcome::Value, 4},
          {"width", Outcome::Value, 3},
          {"sin+1", Outcome::Value, 2},
          {"sin(30)", Outcome::Fails},
          {"1+$gap", Outcome::Value, 1.5}});
  EXPECT_EQ(seen, (std::vector<std::string>{"Width", "sin", "sin", "$gap"}));
  prefs_.unitPrefs.UnitType = 4;
  Expect({{"Width", Outcome::Value, 50.8}, {"width", Outcome::Value, 76.2}});
  prefs_.unitPrefs.UnitType = 1;

  EXPECT_TRUE(variables.Delete(variables.At(0)));
  EXPECT_FALSE(variables.Delete(variables.At(5)));
  Expect({{"Width", Outcome::Value, 3}});
  gVarList = nullptr;
  Expect({{"sin+1", Outcome::Fails}, {"width", Outcome::Value, 3}});
  SetEquationDependencyHook(nullptr);
}

TEST_F(Expressions, AFullTableRefusesNewNamesButChangesOldOnes) {
  for (int i = 0; ExprVars().Count() < ExprVariables::kSlots; ++i)
    ASSERT_TRUE(ExprVars().SetParam("v" + std::to_string(i), i, true));
  EXPECT_FALSE(ExprVars().SetParam("extra", 1, true));
  EXPECT_FALSE(ExprVars().SetMacro("extra", "1", true));
  EXPECT_FALSE(ExprVars().SetConst("extra", 1));
  EXPECT_EQ(Eval("$extra=1"), 1);
  EXPECT_TRUE(std::isnan(Eval("extra")));
  EXPECT_EQ(Eval("$v3=42"), 42);
  EXPECT_EQ(Eval("v3"), 42);
}

TEST_F(Expressions, VariablesPersistInTheUserMacrosFile) {
  Eval("$a=5");
  Eval("$k=#3");
  Eval("$m=$a+1");
  Eval("$$t=1");
  EXPECT_EQ(EvalValueText(nullptr, nullptr, nullptr, 0), 1);
  {
    IniFile ini(UserMacrosPath(), false);
    EXPECT_EQ(ini.GetString("Params", "a"), "5.0000000000000000");
    EXPECT_EQ(ini.GetString("Macros", "m"), "a+1");
    EXPECT_TRUE(ini.HasSection("Consts"));
    EXPECT_EQ(ini.GetString("Params", "$t", "none"), "none");
  }
  ExprVars().Reset();
  ExprVars().Load(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Eval("m"), 6);
  EXPECT_EQ(Eval("k"), 3);
  EXPECT_EQ(Eval("$k=1"), 1);
  EXPECT_EQ(Eval("k"), 3);
  EXPECT_TRUE(std::isnan(Eval("0+$t")));
}

// A damaged file gives what is valid; the rest is left out, never a crash.
TEST_F(Expressions, ADamagedUserMacrosFileLoadsWhatIsValid) {
  std::string text = "[Params]\ngood=2*3\nbad=abc\nzero=1/0\n";
  for (int i = 0; i < 250; ++i) text += "p" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  text += "[Macros]\nself=self+1\nok=good+1\nloopA=loopB\nloopB=loopA\n[Consts]\npi=4\nc=abc\n";
  const std::string path = zoltest::MakeTempFolder("damaged") + "UserMacros.ini";
  ASSERT_TRUE(zoltest::WriteFile(path, text));
  ExprVars().Load(path.c_str(), nullptr, nullptr, nullptr);
  EXPECT_NE(ExprVars().Find("p0"), nullptr);
  EXPECT_EQ(ExprVars().Find("p249"), nullptr);
  EXPECT_EQ(Eval("good"), 6);
  EXPECT_EQ(Eval("ok"), 7);
  EXPECT_TRUE(std::isnan(Eval("bad")));
  EXPECT_EQ(ExprVars().Find("self"), nullptr);
  EXPECT_EQ(ExprVars().Find("loopA"), nullptr);
  EXPECT_NEAR(Eval("pi"), 3.141592653589793, 1e-15);
}

// The same texts give the same numbers under every locale the machine has,
// decimal-comma ones among them.
TEST_F(Expressions, ResultsAreTheSameUnderEveryLocale) {
  Eval("$a=1,5");
  for (const std::string& locale : zoltest::TestLocales()) {
    const zoltest::LocaleScope scope(locale);
    Expect({
        {"2,5*2", Outcome::Value, 5},
        {"1.25e1", Outcome::Value, 12.5},
        {"a+SQRT(2.25)", Outcome::Value, 3},
        {"5' 3 1/2in", Outcome::Value, 63.5},
        {"IF(0.5<1; 0.25; 2)", Outcome::Value, 0.25},
        {"1,5mm", Outcome::Value, 1.5 / 25.4},
    });
  }
}

// Random texts of the language's pieces: any outcome but a crash, and a
// success always gives a finite value.
TEST_F(Expressions, RandomTextsNeverCrash) {
  const std::vector<std::string> pieces = {
      "1",   "23",  ".5",  "e9",  "+",    "-",    "*",  "/",    "%",   "^",   "(",     ")",      ";",
      " ",   ",",   "=",   "<",   ">=",   " and ", " or ", "not ", "IF(", "if ", "$a=",  "=$",   "#",
      "a",   "pi",  "mm",  "'",   "\"",   "in",   "SIN(", "FACT(", "RND(", "1/2", "5' ", "$", "!"};
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    if (round % 1000 == 0) text = std::string(2000, '(') + text;
    double value = 0;
    const char* end = nullptr;
    if (EvalValueText(text.c_str(), &end, &value, 0)) {
      EXPECT_TRUE(std::isfinite(value)) << text;
    }
    ASSERT_NE(end, nullptr) << text;
  }
}

}  // namespace
