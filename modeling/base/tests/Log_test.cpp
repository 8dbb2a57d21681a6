#include "base/Log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

std::time_t LocalTime(int year, int month, int day, int h, int m, int s) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST(LogFormat, LineHasZeroFilledStampLevelAndText) {
  std::ostringstream out;
  Log::FormatRecord(out, {Log::Level::Info, LocalTime(2009, 2, 1, 7, 3, 4), "Session started."});
  EXPECT_EQ(out.str(), "01.02.2009.07:03:04:Info:Session started.\r\n");
}

TEST(LogFormat, UnknownLevelsHaveEmptyNames) {
  for (int level : {0, 5, -1}) {
    std::ostringstream out;
    Log::FormatRecord(out, {level, LocalTime(2009, 3, 3, 14, 5, 9), "x"});
    EXPECT_EQ(out.str(), "03.03.2009.14:05:09::x\r\n") << level;
  }
}

TEST(LogScopes, ChainComesFromTheDispatchingScope) {
  zoltest::LogCapture log;
  {
    const Log::Scope reader("Reader");
    const Log::Scope page("Page");
    Log::Error("innermost");
    reader.Warning("outer only");
    page.Info("inner");
    page.Discard("dropped");
  }
  Log::Info("no scope");
  EXPECT_EQ(log.Bodies(), (std::vector<std::string>{
                              "Error:Reader\\Page\\:\tinnermost",
                              "Warning:Reader\\:\touter only",
                              "Info:Reader\\Page\\:\tinner",
                              "Info:no scope",
                          }));
  EXPECT_EQ(Log::Scope::Innermost(), nullptr);
  EXPECT_EQ(Log::Scope::Current(), nullptr);
}

TEST(LogScopes, StackSurvivesAnExceptionFromAnAppender) {
  struct Throwing : Log::IAppender {
    void SetLevel(int) override {}
    void Append(Log::IFormatter&, const Log::Record& r) override {
      if (r.text == "boom") throw std::runtime_error("appender failed");
    }
  };
  auto* sink = new Log::Sink(new Throwing, new Log::LineFormatter);
  Log::Manager::Instance()->AddAppender(sink);
  try {
    const Log::Scope s("S");
    Log::Error("boom");
    ADD_FAILURE() << "the appender's exception must reach the caller";
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Log::Scope::Current(), nullptr);
  EXPECT_EQ(Log::Scope::Innermost(), nullptr);
  Log::Manager::Instance()->RemoveAppender(sink);
}

TEST(LogFileAppender, FiltersByLevelAndEmptiesTheFileAtOpen) {
  const std::string path = zoltest::MakeTempFolder("log") + "AppLog.log";
  ASSERT_TRUE(zoltest::WriteFile(path, "old content\n"));
  {
    Log::Manager manager;
    auto* appender = new Log::FileAppender(path, Log::Level::Info);
    ASSERT_TRUE(appender->IsOpen());
    manager.AddAppender(new Log::Sink(appender, new Log::LineFormatter));
    for (int level : {1, 2, 3, 4}) manager.Dispatch({level, std::time(nullptr), "L" + std::to_string(level)});
  }
  std::istringstream in(zoltest::ReadFile(path));
  std::vector<std::string> bodies;
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r');
    bodies.push_back(line.substr(20, line.size() - 21));
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"Info:Session started.", "Info:L2", "Warning:L3", "Error:L4",
                                              "Info:Session Closed."}));
}

// Callers skip building records that no appender keeps.
TEST(LogManager, WantsALevelWhenSomeAppenderKeepsIt) {
  const std::string folder = zoltest::MakeTempFolder("wants");
  Log::Manager manager;
  EXPECT_FALSE(manager.Wants(Log::Level::Error)) << "no appender: nothing is kept";
  manager.AddAppender(new Log::Sink(new Log::FileAppender(folder + "warn.log", Log::Level::Warning),
                                    new Log::LineFormatter));
  EXPECT_FALSE(manager.Wants(Log::Level::Trace));
  EXPECT_FALSE(manager.Wants(Log::Level::Info));
  EXPECT_TRUE(manager.Wants(Log::Level::Warning));
  EXPECT_TRUE(manager.Wants(Log::Level::Error));
  manager.AddAppender(new Log::Sink(new Log::FileAppender(folder + "all.log", Log::Level::Trace),
                                    new Log::LineFormatter));
  EXPECT_TRUE(manager.Wants(Log::Level::Trace));
  {
    zoltest::LogCapture capture;  // keeps every level of the process-wide log
    EXPECT_TRUE(Log::Wanted(Log::Level::Trace));
  }
}

// While a limit lives, a text repeated is written a few times, then
// counted; at most so many records in all; the counts close the run.
TEST(LogRepeatLimit, RepeatedTextsAreCountedAndTheRunHasABound) {
  zoltest::LogCapture capture;
  {
    const Log::RepeatLimit limit(2, 6);
    for (int i = 0; i < 40; ++i) Log::Warning("record cannot be read");
    Log::Error("record cannot be read");  // another level: another text
    for (int i = 0; i < 10; ++i) Log::Info("line " + std::to_string(i));
  }
  Log::Warning("record cannot be read");
  const std::vector<std::string> expected = {
      "Warning:record cannot be read",
      "Warning:record cannot be read",
      "Error:record cannot be read",
      "Info:line 0",
      "Info:line 1",
      "Info:line 2",
      "Warning:The same was logged 38 more times: record cannot be read",
      "Warning:7 more records were not written to keep the log short.",
      "Warning:record cannot be read",
  };
  EXPECT_EQ(capture.Bodies(), expected);
}

TEST(LogFileAppender, UnopenableFileIsReportedByIsOpenOnly) {
  Log::FileAppender appender(zoltest::MakeTempFolder("log") + "missing/AppLog.log", 2);
  EXPECT_FALSE(appender.IsOpen());
  Log::LineFormatter f;
  appender.Append(f, {Log::Level::Error, 0, "lost"});  // must not crash
}

}  // namespace
