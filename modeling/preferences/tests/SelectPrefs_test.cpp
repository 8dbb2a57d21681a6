// The selection's section: every key from the user's file over the factory
// file over the built-in value, sizes and the transparency kept in range,
// the transparency applied as soon as it is read or written, and only
// changed keys written back.
#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "testing/test_env.h"

namespace {

// The hook receives nothing but the percentage, so the result has to go into a global. The value
// -1 lies outside the range 0 to 100 and therefore means that the hook was not called.
double gApplied = -1;
void RecordApplied(float percent) { gApplied = percent; }
// An alpha of 51 out of 255 makes 51 * 100 / 255 = 20 percent.
float HalfAlpha() { return 51.0f; }

class PrefsSelectGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("selectprefs");
    SetSelectionTransparencyHook(RecordApplied);
    gApplied = -1;
  }
  // Both hooks outlive the fixture object, so they are cleared here for every test, including the
  // alpha hook that a single test sets. A test that stops early then leaves nothing behind for the
  // next one.
  void TearDown() override {
    SetSelectionTransparencyHook(nullptr);
    SetSelectionAlphaHook(nullptr);
  }
  // Files of their own per case: a file rewritten within the same second
  // may be taken for the one read before.
  std::string File(const std::string& text) {
    const std::string path = dir + "prefs" + std::to_string(n++) + ".ini";
    EXPECT_TRUE(zoltest::WriteFile(path, text));
    return path;
  }
  std::string dir;
  int n = 0;
};

TEST_F(PrefsSelectGroup, KeysComeFromTheUserOverTheFactoryOverTheBuiltInValues) {
  struct Case {
    const char* factory;
    const char* user;
    RGBColor color;
    std::int16_t ambPopup, entireExtents, nameTracking, pickBox, selectSize;
    double transparency;
  };
  // The built-in transparency comes from an alpha of 128: 128 * 100 / 255 is about 50.196 percent.
  const double half = 12800.0 / 255.0;
  // The two kinds of range check differ. A PickBoxSize of 0 or 70000 is dropped in favour of the
  // default 8, while a transparency of 250 or -5 is moved to the nearest end, 100 or 0. A
  // transparency that is no number at all counts as missing: 1/0 in the user's file gives the
  // factory's 20, not 100. Colour parts are clamped as well, so -0.5 becomes 0, and the fraction
  // 0.5 becomes 128.
  const Case cases[] = {
      {"", "", {255, 0, 0}, 1, 1, 1, 8, 1, half},
      {"[Select]\nSelectColor=0,255,0\nAmbPopup=FALSE\nPickBoxSize=12\nSelectTransparency=30\n", "",
       {0, 255, 0}, 0, 1, 1, 12, 1, 30},
      {"[Select]\nSelectColor=0,255,0\nAmbPopup=FALSE\nPickBoxSize=12\n",
       "[Select]\nSelectColor=0,0,255\nAmbPopup=TRUE\nEntireExtents=0\nNameTracking=FALSE\nSelectSize=3\n",
       {0, 0, 255}, 1, 0, 0, 12, 3, half},
      // Out of range or unreadable.
      {"", "[Select]\nPickBoxSize=0\nSelectTransparency=250\n", {255, 0, 0}, 1, 1, 1, 8, 1, 100},
      {"", "[Select]\nPickBoxSize=70000\nSelectTransparency=-5\n", {255, 0, 0}, 1, 1, 1, 8, 1, 0},
      {"", "[Select]\nPickBoxSize=big\nAmbPopup=maybe\nSelectTransparency=0/0\n", {255, 0, 0}, 1, 1, 1, 8, 1, half},
      {"[Select]\nSelectTransparency=20\n", "[Select]\nSelectTransparency=1/0\n", {255, 0, 0}, 1, 1, 1, 8, 1, 20},
      {"", "[Select]\nSelectColor=0,-0.5,0.5\n", {0, 0, 128}, 1, 1, 1, 8, 1, half},
      {"", "[General]\nAmbPopup=FALSE\n", {255, 0, 0}, 1, 1, 1, 8, 1, half},
  };
  for (const Case& c : cases) {
    const std::string factory = File(c.factory), user = File(c.user);
    zolSelectPrefsGroup group;
    // Reset for each row, since several rows expect the same transparency and a value left from
    // the row before would hide a load that applies nothing.
    gApplied = -1;
    group.Load(user, factory);
    const std::string where = std::string(c.factory) + " | " + c.user;
    EXPECT_EQ(group.SelectColor, c.color) << where;
    EXPECT_EQ(group.AmbPopup, c.ambPopup) << where;
    EXPECT_EQ(group.EntireExtents, c.entireExtents) << where;
    EXPECT_EQ(group.NameTracking, c.nameTracking) << where;
    EXPECT_EQ(group.PickBoxSize, c.pickBox) << where;
    EXPECT_EQ(group.SelectSize, c.selectSize) << where;
    EXPECT_NEAR(group.SelectTransparency, c.transparency, 1e-4) << where;
    // The hook takes a float, so a value such as 50.196 loses digits on the way; the tolerance
    // allows for that.
    EXPECT_NEAR(gApplied, c.transparency, 1e-4) << "applied on load: " << where;
  }
}

TEST_F(PrefsSelectGroup, TheDefaultTransparencyFollowsTheAlphaInEffect) {
  // The hook is set before the load because the default is worked out from the alpha when no file
  // has the key.
  SetSelectionAlphaHook(HalfAlpha);
  zolSelectPrefsGroup group;
  group.Load(File(""), File(""));
  EXPECT_NEAR(group.SelectTransparency, 20.0, 1e-9);
}

TEST_F(PrefsSelectGroup, OnlyChangedKeysAreWrittenAndAForcedSaveWritesThemAll) {
  const std::string factory = File("[Select]\nPickBoxSize=10\n"), user = File("");
  zolSelectPrefsGroup group;
  group.Load(user, factory);
  group.Save(user, false);
  // Opens a new IniFile at each call, so a check made after a later save is not answered by an
  // object read before it.
  const auto stored = [&](const char* key) { return IniFile(user, false).GetString("Select", key); };
  // The 10 came from the factory file. It equals what was loaded, so it is not copied into the
  // user's file.
  EXPECT_EQ(stored("PickBoxSize"), "") << "nothing changed, nothing written";
  group.SelectSize = 3;
  group.SelectColor = RGBColor{0, 0, 0};
  group.SelectTransparency = 140;  // a value set from outside the range is written in range
  group.Save(user, false);
  EXPECT_EQ(stored("SelectSize"), "3");
  EXPECT_EQ(stored("AmbPopup"), "");
  // The save corrects the group's own field too, not just the text in the file.
  EXPECT_EQ(group.SelectTransparency, 100);
  EXPECT_NEAR(gApplied, 100, 1e-9) << "applied on save";

  zolSelectPrefsGroup next;
  next.Load(user, factory);
  EXPECT_EQ(next.SelectSize, 3);
  // Black is stored as a real value; had the key been lost, the built-in red 255,0,0 would come
  // back.
  EXPECT_EQ(next.SelectColor, (RGBColor{0, 0, 0}));
  EXPECT_EQ(next.SelectTransparency, 100);
  // This group has changed nothing since its load, so whatever appears in the file now is there
  // because of the forced save.
  next.Save(user, true);
  EXPECT_EQ(stored("PickBoxSize"), "10") << "a forced save writes them all";
  EXPECT_EQ(stored("NameTracking"), "TRUE");
}

}  // namespace
