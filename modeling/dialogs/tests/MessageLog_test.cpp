// The message log: its settings from "msglog.ini", the rows a shown window
// keeps, records lost while it is hidden, one row per record whatever the
// record holds, and records of other threads or of the window's own work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/Log.h"
#include "dialogs/zolMsgLogAppender.h"
#include "dialogs/zolMsgLogDlgC.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

class MessageLogTest : public ToolkitFolderTest {
 protected:
  void TearDown() override {
    appender_.reset();
    ToolkitFolderTest::TearDown();
  }
  zolMsgLogAppender& Make(const std::string& settings, int threshold = Log::Level::Info) {
    // Through the settings cache, which a file written behind it would not reach.
    IniFile ini(FILE_GetFolderPath(2, "msglog.ini"));
    for (std::size_t at = 0; at < settings.size();) {
      const std::size_t end = settings.find('\n', at), equals = settings.find('=', at);
      ini.SetString("Message Log", settings.substr(at, equals - at).c_str(),
                    settings.substr(equals + 1, end - equals - 1).c_str());
      at = end + 1;
    }
    appender_ = std::make_unique<zolMsgLogAppender>(threshold);
    return *appender_;
  }
  void Put(const std::string& text, int level = Log::Level::Info) {
    Log::Record record;
    record.level = level;
    record.text = text;
    appender_->Append(formatter_, record);
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    auto* list = dynamic_cast<zolListControl*>(appender_->Window()->FindControlById(zolMsgLogDlgC::kList));
    std::int32_t count = 0;
    list->GetCount(&count);
    for (int i = 0; i < count; ++i) {
      std::string text(4096, '\0');
      list->GetItemText(i, text.data(), static_cast<int>(text.size()));
      rows.push_back(text.c_str());
    }
    return rows;
  }
  bool Shown() const { return appender_->Window()->IsShown() != 0; }

  // The record's text alone.
  class TextFormatter : public Log::IFormatter {
   public:
    void Format(std::ostream& out, const Log::Record& record) override { out << record.text; }
  } formatter_;
  std::unique_ptr<zolMsgLogAppender> appender_;
};

TEST_F(MessageLogTest, AShownWindowKeepsTheNewestRowsUpToMaxItems) {
  Make("MaxItems=3\n");
  ShowMessageLog();
  ASSERT_TRUE(Shown());
  for (const char* text : {"one", "two", "three", "four", "five"}) Put(text);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"three", "four", "five"}));
  EXPECT_TRUE(uitest::ControlEnabled(*appender_->Window(), zolMsgLogDlgC::kClear));
  // A double-click lifts the limit.
  zolEventList doubleClick(LIST_DBLCLK, appender_->Window()->FindControlById(zolMsgLogDlgC::kList));
  appender_->Window()->DispatchEvent(zolMsgLogDlgC::kList, &doubleClick);
  Put("six");
  EXPECT_EQ(Rows().size(), 4u);
  appender_->Window()->SetMaxItems(2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"five", "six"}));
  uitest::PressButton(*appender_->Window(), zolMsgLogDlgC::kClear);
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(uitest::ControlEnabled(*appender_->Window(), zolMsgLogDlgC::kClear));
}

TEST_F(MessageLogTest, ARecordIsOneBoundedRow) {
  Make("");
  EXPECT_EQ(appender_->Window()->MaxItems(), 100u) << "the default";
  ShowMessageLog();
  Put("first\tsecond\r\nthird\n");
  Put(std::string(1 << 20, 'x') + "\n");
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "first secondthird");
  EXPECT_EQ(rows[1].size(), zolMsgLogDlgC::kLongestRow);
  EXPECT_EQ(MessageLogRow("\xC3\xA9" + std::string(zolMsgLogDlgC::kLongestRow, 'a')).size(),
            zolMsgLogDlgC::kLongestRow)
      << "cut on a character";
  EXPECT_EQ(MessageLogRow(std::string(zolMsgLogDlgC::kLongestRow - 1, 'a') + "\xC3\xA9").size(),
            zolMsgLogDlgC::kLongestRow - 1);
}

TEST_F(MessageLogTest, HiddenRecordsAreLostUnlessAutoShowShowsTheWindow) {
  struct Row {
    const char* settings;
    bool shown;
    std::vector<std::string> rows;
  } const rows[] = {{"AutoShow=FALSE\n", false, {}}, {"AutoShow=TRUE\n", true, {"first"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.settings);
    Make(row.settings);
    Put("hidden", Log::Level::Trace);
    EXPECT_FALSE(Shown()) << "a record below the threshold changes nothing";
    Put("first");
    EXPECT_EQ(Shown(), row.shown);
    EXPECT_EQ(Rows(), row.rows);
    // Closing hides the window; its rows stay.
    zolEventDlg close(DLG_CLOSEREQ);
    appender_->Window()->DispatchEvent(kIdDialog, &close);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Rows(), row.rows);
    appender_.reset();
  }
}

TEST_F(MessageLogTest, RecordsOfOtherThreadsAndOfTheWindowsOwnWorkWaitForTheMainThread) {
  Make("");
  ShowMessageLog();
  std::thread other([this] { Put("from another thread"); });
  other.join();
  EXPECT_TRUE(Rows().empty()) << "the other thread does not touch the window";
  appender_->AddQueued();
  EXPECT_EQ(Rows(), std::vector<std::string>{"from another thread"});

  // A formatter that logs while its record is being added.
  class Reentering : public Log::IFormatter {
   public:
    explicit Reentering(zolMsgLogAppender& appender) : appender_(appender) {}
    void Format(std::ostream& out, const Log::Record& record) override {
      out << record.text;
      if (record.text != "outer") return;
      Log::Record inner;
      inner.text = "inner";
      appender_.Append(*this, inner);
    }

   private:
    zolMsgLogAppender& appender_;
  } reentering(*appender_);
  Log::Record outer;
  outer.text = "outer";
  appender_->Append(reentering, outer);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"from another thread", "outer", "inner"}));
}

}  // namespace
