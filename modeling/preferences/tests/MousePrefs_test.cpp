// The mouse preferences: the switch over the factory file, written only when
// changed, and handed to the view commands.
#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "preferences/MousePrefs.h"
#include "preferences/ViewPrefs.h"
#include "testing/test_env.h"

namespace {

// Sends the group to the files of the test instead of the program's own. FileId decides between
// the two paths, so the fallback to the factory file runs as it does in the group itself.
class MouseGroup : public zolMousePrefsGroup {
 public:
  MouseGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

TEST(MousePrefsGroupTest, TheSwitchComesFromTheUserFileOverTheFactoryFile) {
  const std::string dir = zoltest::MakeTempFolder("mouse");
  struct Case {
    const char* user;
    const char* factory;
    std::uint8_t invert;
  } cases[] = {{"", "", 0},
               {"", "InvertMouse=TRUE\n", 1},
               {"InvertMouse=FALSE\n", "InvertMouse=TRUE\n", 0},
               {"InvertMouse=TRUE\n", "", 1}};
  int n = 0;
  for (const Case& c : cases) {
    // The two names are initialised from left to right, so both use the same number before it
    // moves on for the next case.
    const std::string user = dir + "u" + std::to_string(n) + ".ini", factory = dir + "f" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(user, std::string("[Mouse]\n") + c.user));
    ASSERT_TRUE(zoltest::WriteFile(factory, std::string("[Mouse]\n") + c.factory));
    MouseGroup group(user, factory);
    group.Load();
    EXPECT_EQ(group.InvertMouse, c.invert) << c.user << c.factory;
    // The expected values run 0, 1, 0, 1, so the third case also proves that switching off is
    // handed over and not just switching on.
    EXPECT_EQ(ViewPrefs().InvertMouse, c.invert) << "the wheel follows the loaded switch";
  }
  // ViewPrefs is shared by the whole process and the last case leaves it at 1, so it is put back
  // for the tests that follow.
  ViewPrefs().InvertMouse = 0;
}

TEST(MousePrefsGroupTest, SaveWritesTheSwitchOnlyWhenChangedAndClearsForceWrite) {
  const std::string dir = zoltest::MakeTempFolder("mouse-save");
  const std::string user = dir + "glPrefs.ini";
  // Neither file is written beforehand; the group starts from its built-in 0.
  MouseGroup group(user, dir + "factory.ini");
  group.Load();
  group.Save();
  EXPECT_EQ(IniFile(user, false).GetString("Mouse", "InvertMouse"), "") << "unchanged: not written";
  group.InvertMouse = 1;
  group.Save();
  EXPECT_EQ(IniFile(user, false).GetString("Mouse", "InvertMouse"), "TRUE");
  EXPECT_EQ(ViewPrefs().InvertMouse, 1);
  // The flag serves for one save. Save sets it back to 0, so the next one again writes only what
  // changed.
  group.ForceWrite = 1;
  group.Save();
  EXPECT_EQ(group.ForceWrite, 0);
  ViewPrefs().InvertMouse = 0;
}

}  // namespace
