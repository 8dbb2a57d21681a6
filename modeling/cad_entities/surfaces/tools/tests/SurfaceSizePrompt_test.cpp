// The Ctrl-key hook that asks for the default size of new planes: when it
// asks, which typed sizes it keeps, and the size a new plane takes from it.
#include "cad_entities/surfaces/tools/SurfaceSizePrompt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/tools/tests/FeatureDocumentFixture.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/zolInputStrDlgC.h"

namespace {

struct SizeRow {
  const char* name;
  // Written straight into CtrlDownTime before the hook runs. The rows use -1 for a key just let
  // go, a positive stamp for one still held and 0 for one that is up; only -1 makes the hook ask.
  int ctrlState;
  short answer;  // the dialog's: 1 OK, 0 cancelled
  double typed;
  // Compared with the hook's return value, and also decides whether the dialog must have come up
  // exactly once or not at all.
  short asked;
  // The fixture starts from 0.001, which no row types, so 0.001 here means the size was left
  // alone.
  double kept;
  bool refused;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const SizeRow kSizeRows[] = {
    {"ReleasedCtrlAsksAndKeeps", -1, 1, 2.5, 1, 2.5, false},
    {"CtrlStillDownDoesNotAsk", 4711, 1, 2.5, 0, 0.001, false},
    {"CtrlUpDoesNotAsk", 0, 1, 2.5, 0, 0.001, false},
    {"CancelledKeepsTheSize", -1, 0, 2.5, 1, 0.001, false},
    {"SmallestSizeKept", -1, 1, 1e-6, 1, 1e-6, false},
    {"LargestSizeKept", -1, 1, 100, 1, 100, false},
    {"BelowTheSmallestRefused", -1, 1, 1e-7, 1, 0.001, true},
    {"ZeroRefused", -1, 1, 0, 1, 0.001, true},
    {"NegativeRefused", -1, 1, -5, 1, 0.001, true},
    {"AboveTheLargestRefused", -1, 1, 100.5, 1, 0.001, true},
    // A text that is no number is refused by the prompt itself, as a cancel.
    {"NoNumberIsLikeACancel", -1, 1, kNaN, 1, 0.001, false},
};

class SurfaceSizePrompts : public testing::TestWithParam<SizeRow> {
 protected:
  void SetUp() override {
    // A context is made only when none exists; a filled context_ then tells TearDown that the
    // pointer is this fixture's to clear.
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    savedSize_ = gSurfDefaultSize;
    gSurfDefaultSize = 0.001;
  }
  void TearDown() override {
    SetInputStrDlgAnswerer({});
    SetMessageBoxDlgAnswerer({});
    globals->CtrlDownTime = 0;
    gSurfDefaultSize = savedSize_;
    // The context dies with the fixture, so the global must not go on pointing at it.
    if (context_) globals = nullptr;
  }
  std::unique_ptr<AppContext> context_;
  double savedSize_ = 0.001;
};

TEST_P(SurfaceSizePrompts, AskOnReleaseKeepWithinBounds) {
  const SizeRow& row = GetParam();
  std::vector<double> shown;
  SetInputStrDlgAnswerer([&](const char*, char* text, int size) {
    // The text is read before it is overwritten, so this records the size the prompt was opened
    // with.
    shown.push_back(CStrToD(text, nullptr));
    // Seventeen significant digits bring a double back unchanged, which lets the kept size be
    // compared exactly, even 1e-6.
    if (row.answer) std::snprintf(text, static_cast<std::size_t>(size), "%.17g", row.typed);
    return row.answer;
  });
  std::vector<std::string> boxes;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    boxes.push_back(text ? text : "");
    return 1;
  });
  globals->CtrlDownTime = row.ctrlState;
  EXPECT_EQ(AskDefaultSurfaceSize(0), row.asked);
  EXPECT_EQ(shown, row.asked ? std::vector<double>{0.001} : std::vector<double>{}) << "the present size is shown";
  EXPECT_EQ(gSurfDefaultSize, row.kept);
  EXPECT_EQ(boxes, row.refused ? std::vector<std::string>{LanguageText(6511)} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, SurfaceSizePrompts, testing::ValuesIn(kSizeRows),
                         [](const testing::TestParamInfo<SizeRow>& info) { return std::string(info.param.name); });

TEST(SurfaceDefaultSize, NewPlanesTakeItInInches) {
  const double saved = gSurfDefaultSize;
  // 2.54 is read as millimetres in the first block, 2.54 / 25.4 = 0.1 inch, and as inches in the
  // second, where it stays 2.54.
  gSurfDefaultSize = 2.54;
  {
    const ScopedDocumentUnit unit(kUnitMillimetre);
    EXPECT_NEAR(SurfClass().SurfaceSize, 0.1, 1e-12);
  }
  {
    const ScopedDocumentUnit unit(kUnitInch);
    EXPECT_NEAR(SurfClass().SurfaceSize, 2.54, 1e-12);
  }
  gSurfDefaultSize = saved;
}

}  // namespace
