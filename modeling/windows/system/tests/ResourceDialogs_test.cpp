// The resource dialogs run modally with a script in the place of the user:
// what they show when they open, and what reaches the caller on OK and Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/ResourceDialogs.h"

namespace {

using namespace plat;

std::string ItemText(Wnd dialog, int id) {
  char text[256] = {};
  GetWindowText(id ? GetDlgItem(dialog, id) : dialog, text, sizeof text);
  return text;
}

void Press(Wnd dialog, int id) { PostMessage(dialog, WM_COMMAND, static_cast<std::uintptr_t>(id), 0); }

class ResourceDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::EnsureApplication()); }
  void TearDown() override { SetResourceDialogScript(nullptr); }
};

TEST_F(ResourceDialogsTest, TextEntryCaptionsFieldsAndAnswers) {
  const std::string longText(70, 'x');
  struct Case {
    const char* why;
    const char* title;
    const char* start;  // null: no buffer
    const char* typed;  // null: left as opened
    int press;
    const char* caption;
    std::string shown;
    int code;
    std::string result;
  };
  const Case cases[] = {
      {"null title keeps the caption", nullptr, "abc", nullptr, IDOK, "Enter Text String", "abc", 1, "abc"},
      {"title and typed text", "Rename", "old", "new name", IDOK, "Rename", "old", 1, "new name"},
      {"cancel keeps the caller's text", "Rename", "old", "new name", IDCANCEL, "Rename", "old", 0, "old"},
      {"long caller text opens cut", nullptr, longText.c_str(), nullptr, IDOK, "Enter Text String",
       std::string(63, 'x'), 1, std::string(63, 'x')},
      {"no buffer opens empty", nullptr, nullptr, "lost", IDOK, "Enter Text String", "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string caption, shown;
    SetResourceDialogScript([&](Wnd dialog) {
      caption = ItemText(dialog, 0);
      shown = ItemText(dialog, 4301);
      if (c.typed) SetWindowText(GetDlgItem(dialog, 4301), c.typed);
      Press(dialog, c.press);
    });
    char buffer[256] = {};
    if (c.start) std::strcpy(buffer, c.start);
    EXPECT_EQ(AskTextString(c.title, c.start ? buffer : nullptr, sizeof buffer), c.code);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(shown, c.shown);
    if (c.start) {
      EXPECT_EQ(std::string(buffer), c.result);
    }
  }
  // A small buffer takes what fits, terminated.
  SetResourceDialogScript([](Wnd dialog) {
    SetWindowText(GetDlgItem(dialog, 4301), "abcdef");
    Press(dialog, IDOK);
  });
  char small[4] = "zz";
  EXPECT_EQ(AskTextString(nullptr, small, sizeof small), 1);
  EXPECT_STREQ(small, "abc");
}

TEST_F(ResourceDialogsTest, MarkerStyleOpensOnItsButtonAndReturnsOnlyOnOk) {
  struct Case {
    short start;
    int openButton;
    int choose;  // 0: nothing chosen
    int press;
    int code;
    short result;
  };
  const Case cases[] = {
      {0, 1009, 1011, IDOK, 1, 12},  {11, 1010, 0, IDOK, 1, 11},       {13, 1012, 1009, IDOK, 1, 10},
      {0, 1009, 1011, IDCANCEL, 0, 0}, {99, 1009, 1012, IDCANCEL, 0, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    bool checked = false;
    SetResourceDialogScript([&](Wnd dialog) {
      checked = SendMessage(GetDlgItem(dialog, c.openButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
      if (c.choose) Press(dialog, c.choose);
      Press(dialog, c.press);
    });
    short style = c.start;
    EXPECT_EQ(ChoosePointMarkerStyle(&style), c.code);
    EXPECT_TRUE(checked);
    EXPECT_EQ(style, c.result);
  }
}

TEST_F(ResourceDialogsTest, LimitsNoticeShowsBothLimitsAndIgnoresCancel) {
  std::string minimum, maximum;
  int commands = 0;
  SetResourceDialogScript([&](Wnd dialog) {
    minimum = ItemText(dialog, 3701);
    maximum = ItemText(dialog, 3702);
    Press(dialog, IDCANCEL);  // Escape: the notice stays
    Press(dialog, IDOK);
    commands = 2;
  });
  EXPECT_TRUE(ShowValueLimitsDialog(0.5, 12.25));
  EXPECT_EQ(commands, 2);
  EXPECT_EQ(minimum, "0.5");
  EXPECT_EQ(maximum, "12.25");
}

TEST(DialogUnits, ConvertWithTheDialogFontsUnits) {
  const Rect r = DialogUnitsToPixels(4, 8, 40, 16);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 13);
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_EQ(r.bottom - r.top, 26);
}

// No text of a template is cut by its control at the font it is drawn with.
TEST_F(ResourceDialogsTest, EveryTextOfEveryTemplateFitsItsControl) {
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"value limits", [] { ShowValueLimitsDialog(-1.5, 1000.25); }},
      {"text string", [] { AskTextString(nullptr, nullptr, 0); }},
      {"point marker style", [] {
         short style = 10;
         ChoosePointMarkerStyle(&style);
       }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> cut;
    bool ran = false;
    SetResourceDialogScript([&](Wnd dialog) {
      ran = true;
      cut = test::CutTexts(dialog);
      Press(dialog, IDCANCEL);
      Press(dialog, IDOK);
    });
    c.open();
    EXPECT_TRUE(ran) << c.what;
    EXPECT_EQ(cut, std::vector<std::string>{}) << c.what;
  }
}

}  // namespace
