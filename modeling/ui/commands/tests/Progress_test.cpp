#include <gtest/gtest.h>

#include "ui/commands/Palettes.h"
#include "ui/commands/Progress.h"

TEST(Progress, ShortOperationsShowNothing) {
  EXPECT_FALSE(ProgressReportPasses(kProgressDialog, 4, 1, 2));
  EXPECT_TRUE(ProgressReportPasses(kProgressDialog, 5, 1, 2));
}

TEST(Progress, StepThinsBarReportsButNotDialogReports) {
  for (int current = 0; current <= 101; ++current) {
    const bool expected = current % 10 == 0 || current >= 100;
    EXPECT_EQ(ProgressReportPasses(kProgressStatusBar, 100, 10, current), expected) << current;
    EXPECT_TRUE(ProgressReportPasses(kProgressDialog, 100, 10, current)) << current;
  }
}

namespace {
std::uint32_t gTicks = 0;
std::uint32_t Ticks() { return gTicks; }
}  // namespace

TEST(Progress, BusyCursorTurnsAtMostEveryThreeTicksThroughFourFrames) {
  SetProgressClock(Ticks);
  gTicks = 1000;
  ShowProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
  const std::uint8_t first = BusyCursorFrame();
  gTicks += 2;
  ShowProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
  EXPECT_EQ(BusyCursorFrame(), first);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    gTicks += 3;
    ShowProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
    frames.push_back(BusyCursorFrame());
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_GE(frames[i], 15);
    EXPECT_LE(frames[i], 18);
    if (i) {
      EXPECT_EQ(frames[i], frames[i - 1] == 18 ? 15 : frames[i - 1] + 1);
    }
  }
  SetProgressClock(nullptr);
}

TEST(Progress, BusyCursorReportsShowTheirTextInTheStatusLine) {
  ShowProgress(kProgressBusyCursor, "g1 counter (3 / 20)\n", 0, 0, 0);
  EXPECT_STREQ(LastStatusMessage(), "g1 counter (3 / 20)\n");
  ShowProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
  EXPECT_STREQ(LastStatusMessage(), "g1 counter (3 / 20)\n") << "a report without text leaves it";
}

// A reader reporting every record paints its progress at most ten times a
// second; a forced report (a new step, the end) paints at once.
TEST(Progress, FrequentReportsPaintAtMostTenTimesASecond) {
  SetProgressClock(Ticks);
  gTicks = 5000;
  std::uint32_t last = 0;
  int painted = 0;
  for (int i = 0; i < 600; ++i, ++gTicks) painted += ProgressPaintDue(&last, false) ? 1 : 0;
  EXPECT_EQ(painted, 100) << "600 ticks are ten seconds";
  const std::uint32_t before = last;
  EXPECT_TRUE(ProgressPaintDue(&last, true));
  EXPECT_EQ(last, gTicks);
  EXPECT_NE(last, before);
  SetProgressClock(nullptr);
}
