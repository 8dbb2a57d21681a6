// The colour group: keys from the user file over the factory file (the
// image settings from the user file alone), writes of what changed, the
// readable image names and the second background colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"
#include "preferences/ColorPrefs.h"
#include "testing/test_env.h"

namespace {

// Each call of Files moves user_ and factory_ to new numbered names, so no load can meet the text
// of an earlier case.
class ColorPrefsFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = zoltest::MakeTempFolder("colorprefs"); }
  // A fresh pair of files with the given texts.
  void Files(const char* user, const char* factory) {
    ++n_;
    user_ = dir_ + "user" + std::to_string(n_) + ".ini";
    factory_ = dir_ + "factory" + std::to_string(n_) + ".ini";
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(zoltest::WriteFile(user_, user));
    ASSERT_TRUE(zoltest::WriteFile(factory_, factory));
  }
  std::string dir_, user_, factory_;
  int n_ = 0;
};

TEST_F(ColorPrefsFiles, KeysComeFromTheUserFileThenTheFactoryFile) {
  const RGBColor white{255, 255, 255}, black{0, 0, 0}, blue{0, 0, 200}, grey{40, 40, 40}, deep{0, 64, 128};
  // Each row pairs a user text with a factory text and gives the result expected of both. In the
  // third row the user's 0,0,200 beats the factory's 40,40,40; in the last the word blue is no
  // colour triple, so the factory's grey stands. The picture name and its switch are independent:
  // a name may be kept while the image is off.
  struct Case {
    const char* user;
    const char* factory;
    RGBColor foreground, background, background2;
    bool gradient, image;
    const char* imageName;
  };
  // Without either file the window fades from white to (0, 64, 128).
  const Case cases[] = {
      {"", "", black, white, deep, true, false, ""},
      {"", "[Colors]\nBackground=40,40,40\nEnable_Gradient=TRUE\n", black, grey, deep, true, false, ""},
      {"[Colors]\nBackground=0,0,200\nEnable_Gradient=FALSE\n", "[Colors]\nBackground=40,40,40\nEnable_Gradient=TRUE\n",
       black, blue, deep, false, false, ""},
      {"", "[Colors]\nEnable_Gradient=FALSE\n", black, white, deep, false, false, ""},
      {"[Colors]\nForeground=40,40,40\nBackground2=0,0,200\n", "", grey, white, blue, true, false, ""},
      // The image settings are the user's alone.
      {"", "[Colors]\nEnable Background Image=TRUE\nBackground Image=sky.png\n", black, white, deep, true, false, ""},
      {"[Colors]\nEnable Background Image=TRUE\nBackground Image=sky.png\n", "", black, white, deep, true, true,
       "sky.png"},
      // The whole name is kept, however long the list's names are.
      {"[Colors]\nBackground Image=a-background-picture-of-forty-letters.png\n", "", black, white, deep, true,
       false, "a-background-picture-of-forty-letters.png"},
      {"[Colors]\nBackground=blue\n", "[Colors]\nBackground=40,40,40\n", black, grey, deep, true, false, ""},
  };
  for (const Case& c : cases) {
    Files(c.user, c.factory);
    // A new group for each row keeps values of the row before from hiding a key that was not read.
    zolColorPrefsGroup group;
    group.LoadFrom(user_, factory_);
    const std::string label = std::string(c.user) + " | " + c.factory;
    EXPECT_EQ(group.Foreground, c.foreground) << label;
    EXPECT_EQ(*group.GetBackgroundColor(), c.background) << label;
    RGBColor first, second;
    group.GetBackgroundColors(&first, &second);
    EXPECT_EQ(second, c.background2) << label;
    EXPECT_EQ(group.IsGradientEnabled(), c.gradient) << label;
    EXPECT_EQ(group.IsBackgroundImageEnabled(), c.image) << label;
    EXPECT_EQ(group.GetBackgroundImage(), c.imageName) << label;
  }
  // Loading again from files without the colours gives the built-in ones.
  Files("[Colors]\nBackground2=0,0,200\nForeground=40,40,40\n", "");
  // One group is loaded twice on purpose. The second pair of files is empty, so the grey
  // foreground and the blue second colour must give way to the built-in values and not linger from
  // the first load.
  zolColorPrefsGroup group;
  group.LoadFrom(user_, factory_);
  ASSERT_EQ(group.Foreground, grey);
  Files("", "");
  group.LoadFrom(user_, factory_);
  EXPECT_EQ(group.Foreground, black);
  RGBColor first, second;
  group.GetBackgroundColors(&first, &second);
  EXPECT_EQ(second, deep);
}

class ColorPrefsSave : public FolderFixture {};

int gRedraws = 0;
bool gBackgroundGiven = false;
// Stands in for the window. It counts the repaints and notes whether a background colour came
// along or null.
void CountRedraw(const RGBColor* background) {
  ++gRedraws;
  gBackgroundGiven = background != nullptr;
}

TEST_F(ColorPrefsSave, SaveWritesWhatChangedAndEverythingWhenForced) {
  SetColorPrefsWindowHook(CountRedraw);
  gRedraws = 0;
  zolColorPrefsGroup group;
  // Loading first makes the edited values equal the stored ones, so the first Save has no setting
  // to write.
  group.Load();
  const std::string path = group.GetIniFileName();
  // Opens the file anew on each call, so the names are those on disk and not those held by the
  // group.
  const auto keys = [&] {
    std::vector<std::string> names;
    IniFile(path, false).GetSectionEntries("Colors", names);
    return names;
  };
  group.Save();
  // The version key is written even by a save that changes no setting.
  EXPECT_EQ(keys(), std::vector<std::string>{"PrefsGroupVersion"}) << "nothing changed";
  EXPECT_EQ(gRedraws, 0);

  group.SetForegroundColor(RGBColor{10, 20, 30});
  group.Save();
  EXPECT_EQ(keys(), (std::vector<std::string>{"PrefsGroupVersion", "Foreground"}));
  EXPECT_EQ(gRedraws, 0) << "the foreground alone does not repaint the window";

  // Switching the gradient repaints the window but passes no colour; the new background colours
  // saved below do pass one.
  group.SetGradientEnabled(false);
  group.Save();
  EXPECT_EQ(gRedraws, 1);
  EXPECT_FALSE(gBackgroundGiven);
  group.SetBackgroundColors(RGBColor{1, 1, 1}, RGBColor{200, 200, 200});
  group.Save();
  EXPECT_EQ(gRedraws, 2);
  EXPECT_TRUE(gBackgroundGiven);
  EXPECT_EQ(IniFile(path, false).GetString("Colors", "Background2"), "200,200,200");

  group.ForceWrite = 1;
  group.Save();
  // The version key and the six settings: foreground, both backgrounds, the gradient switch, the
  // image switch and the image name. Forcing writes them all, also the image keys this test never
  // changed.
  EXPECT_EQ(keys().size(), 7u);
  EXPECT_EQ(group.ForceWrite, 0);
  // The hook outlives the group, so it is removed before other tests save colours.
  SetColorPrefsWindowHook(nullptr);
}

TEST(ColorPrefs, TheSecondBackgroundColourSetsBothAndImageNamesNeedAKnownExtension) {
  zolColorPrefsGroup group;
  // No first colour was set, yet both must come back as 1,2,3: setting the second colour alone
  // gives a plain background.
  group.SetBackground2Color(RGBColor{1, 2, 3});
  RGBColor first, second;
  group.GetBackgroundColors(&first, &second);
  EXPECT_EQ(first, (RGBColor{1, 2, 3}));
  EXPECT_EQ(second, (RGBColor{1, 2, 3}));

  struct Case {
    const char* name;
    bool readable;
  };
  // Case does not matter and the part after the last dot decides, as a.b.tga shows. Longer endings
  // pass for tiff2 and targas but not for pngx, and a bare png without a dot counts as an
  // extension while picture does not.
  const Case cases[] = {
      {"sky.png", true},     {"SKY.JPG", true},        {"a.b.tga", true},   {"sky.jpeg", true},
      {"sky.TIFF", true},    {"sky.tiff2", true},      {"sky.targa", true}, {"sky.targas", true},
      {"sky.lwi", true},     {"sky.jp", false},        {"sky.pngx", false}, {"sky.tif", true},
      {"sky.ti", false},     {"sky.txt", false},       {"sky.", false},     {"png", true},
      {"picture", false},    {"", false},              {"sky.wbm", false},  {"sky.wbmp", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSupportedImageFile(c.name), c.readable) << c.name;
  EXPECT_FALSE(IsSupportedImageFile(nullptr));

  // Without a picture maker no background picture is made.
  group.SetBackgroundImage("sky.png");
  // A supported name is not enough: without a maker the load answers 0 and the picture stays null.
  EXPECT_EQ(group.LoadBackgroundPicture(), 0);
  EXPECT_EQ(group.GetBackgroundPicture(), nullptr);
}

}  // namespace
