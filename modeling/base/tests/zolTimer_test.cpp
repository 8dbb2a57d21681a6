#include "base/zolTimer.h"
#include "base/QTFrameTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::uint32_t gNow = 0;
std::vector<std::int32_t> gEvents;

int Record(std::int32_t code) {
  gEvents.push_back(code);
  return 0;
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gNow = 100;
    gEvents.clear();
    gTimerMgr.SetClock([] { return gNow; });
  }
  void TearDown() override { gTimerMgr.SetClock(nullptr); }
  static void TickAt(std::uint32_t now) {
    gNow = now;
    gTimerMgr.Tick();
  }
};

TEST_F(TimerTest, IntervalsAreCountedInSixtiethsOfASecond) {
  zolTimer timer;
  timer.SetInterval(5);
  EXPECT_EQ(timer.Interval, 30u);
  timer.SetIntervalF(-2.5f);
  EXPECT_EQ(timer.Interval, 15u);
  timer.SetIntervalSeconds(2);
  EXPECT_EQ(timer.Interval, 120u);
  timer.SetIntervalMinutes(1);
  EXPECT_EQ(timer.Interval, 3600u);
  // Longer than half the clock's range would look past at once: the
  // interval stops there.
  timer.SetIntervalMinutes(596524);
  EXPECT_EQ(timer.Interval, 0x7FFFFFFFu);
  timer.SetIntervalSeconds(0xFFFFFFFFu);
  EXPECT_EQ(timer.Interval, 0x7FFFFFFFu);
}

TEST_F(TimerTest, EventsOfARepeatingAndOfAOneShotTimer) {
  {
    zolTimer timer(Record, 10);
    timer.Activate(1);
    TickAt(105);
    timer.Activate(1);
    EXPECT_EQ(timer.Due, 110u) << "starting a running timer keeps its due tick";
    TickAt(109);
    TickAt(112);
    EXPECT_EQ(timer.Due, 122u) << "the new period counts from the restart";
    EXPECT_EQ(gEvents, (std::vector<std::int32_t>{0, 1, 3, 2, 1}));
    gEvents.clear();
  }
  EXPECT_EQ(gEvents, (std::vector<std::int32_t>{3, 4})) << "destroyed while running";

  gEvents.clear();
  zolTimer once(Record, 10);
  once.OneShot = 1;
  once.Activate(1);
  TickAt(200);
  TickAt(400);
  EXPECT_EQ(gEvents, (std::vector<std::int32_t>{0, 1, 3, 2}));
  EXPECT_EQ(once.Active, 0);
  once.Activate(1);
  EXPECT_EQ(once.Active, 1) << "a one-shot timer can be started again";
}

TEST_F(TimerTest, DueTicksAcrossTheWrapAndTimersRemovedDuringATick) {
  zolTimer timer(nullptr, 20);
  gNow = 0xFFFFFFF0u;
  timer.Activate(1);
  TickAt(0xFFFFFFFFu);
  EXPECT_EQ(timer.Active, 1) << "not yet due";
  TickAt(5);
  EXPECT_EQ(timer.Due, 25u) << "expired after the wrap and started again";

  // A timer deleted by its own expiry is not touched again, and its slot
  // goes to the next timer made.
  static std::unique_ptr<zolTimer> doomed;
  doomed = std::make_unique<zolTimer>([](std::int32_t code) {
    if (code == kTimerExpired) doomed.reset();
    return 0;
  });
  doomed->Activate(1);
  const int before = gTimerMgr.CountTimers();
  TickAt(6);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(gTimerMgr.CountTimers(), before - 1);
  zolTimer next;
  EXPECT_EQ(gTimerMgr.CountTimers(), before);
}

}  // namespace

namespace {

int gFrames = 0;

TEST_F(TimerTest, TheFrameTimerCapturesOneFramePerExpiry) {
  gFrames = 0;
  SetMovieFrameCapture([] { ++gFrames; });
  CreateQTFrameTimer();
  QTFrameTimer* timer = GetQTFrameTimer();
  ASSERT_NE(timer, nullptr);
  timer->SetFrameRate(15);
  EXPECT_EQ(timer->Interval, 4u) << "15 frames a second: 10/15 tenths";
  timer->Activate(1);
  TickAt(103);
  EXPECT_EQ(gFrames, 0);
  TickAt(104);
  TickAt(108);
  EXPECT_EQ(gFrames, 2);
  EXPECT_EQ(timer->Active, 1) << "restarted for the next frame";
  DeleteQTFrameTimer();
  EXPECT_EQ(GetQTFrameTimer(), nullptr);
  SetMovieFrameCapture(nullptr);
}

TEST(FrameRateTest, RatesGiveIntervalsInTicks) {
  struct Case {
    double rate;
    std::uint32_t ticks;
  } const cases[] = {{1, 60}, {5, 12}, {10, 6}, {30, 2}, {0, 60}, {-3, 60}, {0.5, 60}};
  QTFrameTimer timer;
  for (const Case& c : cases) {
    timer.SetFrameRate(c.rate);
    EXPECT_EQ(timer.Interval, c.ticks) << c.rate;
  }
}

}  // namespace
