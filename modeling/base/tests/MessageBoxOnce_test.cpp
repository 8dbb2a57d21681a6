// The message box's entry points: the style each kind asks for, the answers
// while silent or without a text, and the messages the user silenced in
// "MessageBox.ini".
#include "base/MessageBoxDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "folder_fixture.h"

namespace {

class MessageBoxEntries : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    SetMessageBoxDlgOnceAnswerer([this](const char*, const char*, int style, bool* doNotShow) {
      styles_.push_back(style);
      *doNotShow = tick_;
      return answer_;
    });
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int style) {
      styles_.push_back(style);
      return answer_;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgOnceAnswerer({});
    SetMessageBoxDlgAnswerer({});
    SetSilentMessages(false);
    FolderFixture::TearDown();
  }
  std::vector<int> styles_;
  int answer_ = 1;
  bool tick_ = false;
};

TEST_F(MessageBoxEntries, KindsAskForTheirStylesAndSilenceAnswersNo) {
  const struct {
    int kind, style;
  } cases[] = {{kMessageBoxPlain, 0x301}, {kMessageBoxInformation, 0x301}, {kMessageBoxQuestion, 0x104},
               {kMessageBoxError, 0x301}, {kMessageBoxOkCancel, 0x201},    {7, 0x301}};
  for (const auto& c : cases) {
    styles_.clear();
    EXPECT_TRUE(ShowMessageBox(c.kind, "text", "title")) << c.kind;
    ASSERT_EQ(styles_.size(), 1u);
    EXPECT_EQ(styles_[0], c.style) << c.kind;
  }
  styles_.clear();
  EXPECT_FALSE(ShowMessageBox(kMessageBoxQuestion, nullptr, "title"));
  EXPECT_EQ(RunMessageBoxDlg(nullptr, "title", 1), 0);
  EXPECT_EQ(RunMessageBoxDlgOnce(nullptr, "title", 4, "Key"), 0);
  EXPECT_TRUE(styles_.empty()) << "a null text shows no box";

  // Silent runs show nothing, whichever entry point is called.
  SetMessageBoxDlgAnswerer({});
  SetMessageBoxDlgOnceAnswerer({});
  int shown = 0;
  SetMessageBoxDlgShower([&](const char*, const char*, int) { return ++shown; });
  SetMessageBoxDlgOnceShower([&](const char*, const char*, int, bool*) { return ++shown; });
  SetSilentMessages(true);
  EXPECT_FALSE(ShowMessageBox(kMessageBoxQuestion, "text", "title"));
  EXPECT_EQ(RunMessageBoxDlg("text", "title", 4), 0);
  EXPECT_EQ(RunMessageBoxDlgOnce("text", "title", 4, "Key"), 0);
  EXPECT_EQ(shown, 0);
  SetSilentMessages(false);
  EXPECT_EQ(RunMessageBoxDlg("text", "title", 4), 1);
  EXPECT_EQ(RunMessageBoxDlgOnce("text", "title", 4, "Key"), 2);
  SetMessageBoxDlgShower({});
  SetMessageBoxDlgOnceShower({});
}

TEST_F(MessageBoxEntries, ATickedBoxIsAnsweredWithoutABoxNextTime) {
  const struct {
    bool tick;
    int answer, style;
    int later;  // the next call's answer; -1 when the box comes again
  } cases[] = {
      {true, 1, 1, 0},  {true, 1, 2, 1},  {true, 1, 4, 1},   {true, 0, 4, 0},
      {false, 1, 1, -1}, {false, 1, 2, -1}, {false, 0, 4, -1},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string key = "Message" + std::to_string(n++);
    SCOPED_TRACE(key);
    tick_ = c.tick;
    answer_ = c.answer;
    styles_.clear();
    EXPECT_EQ(RunMessageBoxDlgOnce("text", "title", c.style, key.c_str()), c.answer);
    EXPECT_EQ(GetMessageBoxDoNotShow(key.c_str()), c.tick);
    answer_ = 7;
    const int later = RunMessageBoxDlgOnce("text", "title", c.style, key.c_str());
    EXPECT_EQ(later, c.later < 0 ? 7 : c.later);
    EXPECT_EQ(styles_.size(), c.later < 0 ? 2u : 1u);
  }
  // The ticks are on disk for the next run.
  IniFile ini(FILE_GetFilePath(2, 35), false);
  EXPECT_EQ(ini.GetString("Message0", "DoNotShow"), "TRUE");
  EXPECT_EQ(ini.GetString("Message0", "DefaultAnswer"), "TRUE");
  EXPECT_EQ(ini.GetString("Message3", "DefaultAnswer"), "FALSE");
  EXPECT_FALSE(ini.HasSection("Message4"));
}

TEST_F(MessageBoxEntries, AnUnreadableFileShowsTheBox) {
  // A folder in the file's place cannot be read.
  std::filesystem::create_directories(User() + "Environ/MessageBox.ini/DoNotShow");
  EXPECT_FALSE(GetMessageBoxDoNotShow("Key"));
  EXPECT_EQ(RunMessageBoxDlgOnce("text", "title", 4, "Key"), 1);
  EXPECT_EQ(styles_.size(), 1u);
  EXPECT_FALSE(GetMessageBoxDoNotShow(nullptr));
}

}  // namespace
