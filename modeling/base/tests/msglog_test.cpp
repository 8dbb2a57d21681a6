#include "base/msglog.h"

#include <gtest/gtest.h>

#include "testing/log_capture.h"

namespace {

TEST(Msglog, ScopeNamesFromNameFileAndLine) {
  struct Case {
    void (*report)();
    const char* expected;  // empty: nothing written
  };
  const Case cases[] = {
      {[] { AssertFailed(nullptr, "x.cpp", 1); }, ""},
      {[] { AssertFailed("pPoint", "src/cad/shapes", 120); }, "Error:shapes\\line 120\\:\tpPoint"},
      {[] { MSGLOG_Warning("w", "/a/b/reader.cpp", -1); }, "Warning:reader.cpp\\:\tw"},
      {[] { MSGLOG_Warning("w", nullptr, 7); }, "Warning:line 7\\:\tw"},
      {[] { MSGLOG_Info("i", nullptr, -1); }, "Info:i"},
      {[] { MSGLOG_Trace("Trace_Undo", "t", "C:\\src\\steps", 578); }, "Trace:Trace_Undo\\steps\\line 578\\:\tt"},
      {[] { MSGLOG_Trace("Trace_Undo", "t", nullptr, -1); }, "Trace:t"},
      {[] { AssertTrue(false, "f", 1); }, ""},
      {[] { AssertTrue(true, "f", 2); }, "Error:f\\line 2\\:\tAssertion failed"},
      {[] { AssertFailed("bare", "noseparator", -1); }, "Error:noseparator\\:\tbare"},
  };
  for (const auto& c : cases) {
    zoltest::LogCapture log;
    c.report();
    if (*c.expected == '\0') {
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Bodies().size(), 1u);
      EXPECT_EQ(log.Bodies()[0], c.expected);
    }
  }
}

TEST(Msglog, PositionScopeNestsInsideOpenScopes) {
  zoltest::LogCapture log;
  const Log::Scope outer("Prefs.ini");
  MSGLOG_Warning("bad", "ini.cpp", 3);
  MSGLOG_Info("plain", nullptr, -1);
  EXPECT_EQ(log.Bodies(), (std::vector<std::string>{"Warning:Prefs.ini\\ini.cpp\\line 3\\:\tbad",
                                                    "Info:Prefs.ini\\:\tplain"}));
}

}  // namespace
