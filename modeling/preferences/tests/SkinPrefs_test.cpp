// The skin group: skin files read into item records over their "Default"
// section, the keys of section "Skins", and the refresh when a skin is
// applied.
#include "preferences/SkinPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"
#include "testing/log_capture.h"

namespace {

// The hooks below are lambdas without captures, so they count in globals, which SetUp sets back to
// zero for each test.
int gRefreshes = 0, gClears = 0;

class SkinPrefsTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    // The folder has to exist before WriteSkin can put a file into it.
    std::filesystem::create_directories(Skins());
    gRefreshes = gClears = 0;
    SkinRefreshHooks hooks;
    hooks.clearPictCache = [] { ++gClears; };
    hooks.refreshPalettes = [] { ++gRefreshes; };
    SetSkinRefreshHooks(hooks);
  }
  void TearDown() override {
    // An empty set of hooks replaces the counting ones, so later tests in the same program do not
    // reach these counters.
    SetSkinRefreshHooks({});
    FolderFixture::TearDown();
  }
  std::string Skins() const { return Installed() + "Environ/Skins/"; }
  // Writes the entries, "section/key" = value, into the skin's file.
  void WriteSkin(const std::string& name, const std::map<std::string, std::string>& entries) {
    IniFile ini(Skins() + name + ".ini");
    for (const auto& [where, value] : entries) {
      // The text is split at the first slash: "Main options/TlbBorderColor" gives section "Main
      // options" and key "TlbBorderColor". A section name can therefore hold spaces but no slash.
      const std::size_t slash = where.find('/');
      ini.SetString(where.substr(0, slash).c_str(), where.substr(slash + 1).c_str(), value.c_str());
    }
  }
  std::string Settings(const char* name) const { return root_ + name; }
};

TEST_F(SkinPrefsTest, ItemsTakeTheirSectionOverTheDefaultSectionOverTheBuiltInRecord) {
  // The keys are spread over three places on purpose. "Default" fills in for all items,
  // TLB_ITEM_VERT overrides some of it, and TLB_ITEM_HORZ and DE each set one key, so that the
  // remaining fields show where they fall back to.
  WriteSkin("Full", {{"Main options/TlbBorderColor", "1,0,0.5"},
                     {"Main options/TlbPressEffect", "1"},
                     {"Main options/TLB_ITEM_VERT.Enable", "TRUE"},
                     {"Default/SkinType", "1"},
                     {"Default/SkinRGB", "0,0.5,1"},
                     {"Default/FgCoefficientR_2D", "0.5"},
                     {"Default/VertSeparate", "TRUE"},
                     {"TLB_ITEM_VERT/BgCoefficientG", "0.25"},
                     {"TLB_ITEM_VERT/SkinType", "3"},
                     {"TLB_ITEM_VERT/SkinBmpFileName", "Fill.bmp"},
                     {"TLB_ITEM_HORZ/SkinBmpFileName", "../../etc/passwd"},
                     {"DE/SkinRGB", "1,1,1"}});
  WriteSkin("OnlyAPicture", {{"TLB_ITEM_HORZ/SkinBmpFileName", "Fill.bmp"}});
  zolSkinPrefsGroup group;
  // The names come without their suffix.
  EXPECT_EQ(group.SkinList(), (std::vector<std::string>{"Full", "OnlyAPicture"}));

  ASSERT_TRUE(group.LoadSkinFile("Full"));
  const zolSkinMainOptions& main = group.GetMainOptions();
  // Colour parts are fractions scaled to 255 and rounded, so 1,0,0.5 becomes 255, 0, 128.
  EXPECT_EQ((std::array<int, 4>{main.borderRed, main.borderGreen, main.borderBlue, main.TlbPressEffect}),
            (std::array<int, 4>{255, 0, 128, 1}));
  EXPECT_EQ(group.IsItemEnabled(kSkinItemVert), 1);
  EXPECT_EQ(group.IsItemEnabled(kSkinItemHorz), 0) << "a switch the file does not set is off";
  struct Case {
    short type;
    // A colour is packed as red + green * 256 + blue * 65536. The default "0,0.5,1" becomes 0,
    // 128, 255 and so 0 + 32768 + 16711680 = 16744448.
    std::int32_t kind, value;
    const char* file;
    // A coefficient of -1 marks one that no section sets, as with the 3D set here; 1.0 is the
    // built-in background value.
    double bgGreen, fg2dRed, fg3dRed;
    bool vertSeparate;
  };
  // Each row can be traced key by key. The vertical item takes kind 3, its picture and the green
  // 0.25 from its own section, but its colour and the 2D red 0.5 from "Default". The horizontal
  // item loses its refused file name and still keeps kind 1 from "Default".
  const Case cases[] = {
      // every key from "Default"; the 3D set unset there
      {kSkinItemMsgLine, 1, 0 + 128 * 256 + 255 * 65536, "", 1.0, 0.5, -1.0, true},
      // its own section over "Default"
      {kSkinItemVert, 3, 0 + 128 * 256 + 255 * 65536, "Fill.bmp", 0.25, 0.5, -1.0, true},
      // a name that leaves the skins folder is not taken
      {kSkinItemHorz, 1, 0 + 128 * 256 + 255 * 65536, "", 1.0, 0.5, -1.0, true},
      {kSkinItemDE, 1, 255 + 255 * 256 + 255 * 65536, "", 1.0, 0.5, -1.0, true},
  };
  for (const Case& c : cases) {
    const zolSkinItem& item = group.GetSkinType(c.type);
    EXPECT_EQ(item.kind, c.kind) << c.type;
    EXPECT_EQ(item.value, c.value) << c.type;
    EXPECT_EQ(item.fileName, c.file) << c.type;
    EXPECT_DOUBLE_EQ(item.BgCoefficient[1], c.bgGreen) << c.type;
    EXPECT_DOUBLE_EQ(item.Fg2D[0], c.fg2dRed) << c.type;
    EXPECT_DOUBLE_EQ(item.Fg3D[0], c.fg3dRed) << c.type;
    // No section sets this blue coefficient, so it shows the built-in value beside the overridden
    // ones.
    EXPECT_DOUBLE_EQ(item.FgCoefficient[2], 1.0) << c.type;
    EXPECT_EQ(item.VertSeparate, c.vertSeparate) << c.type;
    // No key in the file touches the base colour, so all four items keep the built-in one.
    EXPECT_EQ((std::array<int, 3>{item.baseRed, item.baseGreen, item.baseBlue}), (std::array<int, 3>{217, 217, 243}));
  }

  // No "Main options": a grey border, no press effect, every switch off;
  // a picture named without a kind keeps kind 0.
  ASSERT_TRUE(group.LoadSkinFile("onlyapicture.ini")) << "the name matches with or without its suffix";
  // The same group held the values of "Full" a moment ago. The grey 120 proves that a load starts
  // again from the built-in values and does not merge into the skin before it.
  EXPECT_EQ((std::array<int, 4>{group.GetMainOptions().borderRed, group.GetMainOptions().borderGreen,
                                group.GetMainOptions().borderBlue, group.GetMainOptions().TlbPressEffect}),
            (std::array<int, 4>{120, 120, 120, 0}));
  for (short n = 0; n < NUM_OF_SKIN_TYPES; ++n) EXPECT_EQ(group.IsItemEnabled(n), 0) << n;
  EXPECT_EQ(group.GetSkinType(kSkinItemHorz).kind, kSkinKindNone);
  EXPECT_EQ(group.GetSkinType(kSkinItemHorz).fileName, "Fill.bmp");
  EXPECT_FALSE(group.LoadSkinFile("Missing"));
  // This path would lead to a file that does exist, so the refusal comes from the form of the name
  // and not from a missing file.
  EXPECT_FALSE(group.LoadSkinFile("../Skins/Full")) << "only names of the skins folder";

  zoltest::LogCapture log;
  // NUM_OF_SKIN_TYPES is the first number past the valid ones. Callers get a record back even for
  // a bad type, and the failed check goes to the log, which is why the capture is set up before
  // these calls.
  EXPECT_EQ(group.GetSkinType(NUM_OF_SKIN_TYPES).kind, kSkinKindNone) << "a neutral record";
  EXPECT_EQ(group.GetSkinType(-1).kind, kSkinKindNone);
  EXPECT_TRUE(log.Contains("type < NUM_OF_SKIN_TYPES"));
  EXPECT_EQ(group.IsItemEnabled(10), 0);
}

TEST_F(SkinPrefsTest, ChoosingSkinsAndIconSets) {
  WriteSkin("Blue", {{"Main options/TLB_ITEM_HORZ.Enable", "TRUE"}});
  WriteSkin("Red", {{"Main options/TLB_ITEM_VERT.Enable", "TRUE"}});
  zolSkinPrefsGroup group;
  EXPECT_EQ(group.SkinName, "None");
  EXPECT_EQ(group.IsItemEnabled(kSkinAnyItem), 0);

  std::string name = "Blue";
  // SetSkin can write to the name it is given, as the last part of this test shows, so it is
  // handed a variable and not a literal.
  group.SetSkin(name, true);
  EXPECT_EQ(gRefreshes, 1) << "from no skin to a skin the palettes follow at once";
  EXPECT_EQ(group.IsItemEnabled(kSkinAnyItem), 1);
  EXPECT_EQ(group.IsItemEnabled(kSkinItemHorz), 1);
  name = "Red";
  group.SetSkin(name, true);
  EXPECT_EQ(gRefreshes, 2);
  EXPECT_EQ(gClears, 2);
  // The switches of the new skin replace the old ones: Red turns on only the vertical item, so the
  // horizontal one that Blue had turned on goes off.
  EXPECT_EQ(group.IsItemEnabled(kSkinItemHorz), 0);
  group.SetSkin(name, true);
  EXPECT_EQ(gRefreshes, 2) << "the same skin reloads nothing";

  // Changing the icon set empties SkinName. Otherwise the next SetSkin with "Red" would count as
  // the same skin and return without reading the file.
  group.SetIconsName("Modern", true);
  EXPECT_EQ(group.SkinName, "") << "the next SetSkin reads the file again";
  // With false the skin is taken over but the refresh hook is not called, so the count stays at 2.
  group.SetSkin(name, false);
  EXPECT_EQ(group.IconFolderName, "Default");
  EXPECT_EQ(gRefreshes, 2) << "not applied";
  group.SetIconsName("Classic", true);
  group.SetSkin(name, true);
  EXPECT_EQ(group.IconFolderName, "Classic");

  // The caller's variable is changed to "None" along with SkinName, so the two agree after a
  // failed choice. The switches of Red must go off too.
  name = "Gone";
  group.SetSkin(name, true);
  EXPECT_EQ(name, "None") << "a skin without its file";
  EXPECT_EQ(group.SkinName, "None");
  EXPECT_EQ(group.IsItemEnabled(kSkinItemVert), 0);
  EXPECT_EQ(group.IsItemEnabled(kSkinAnyItem), 0);
}

TEST_F(SkinPrefsTest, TheKeysOfSectionSkinsAndTheirFactoryValues) {
  WriteSkin("Blue", {{"Main options/TLB_ITEM_HORZ.Enable", "TRUE"}});
  WriteSkin("Red", {{"Main options/TLB_ITEM_VERT.Enable", "TRUE"}});
  const std::string user = Settings("user.ini"), factory = Settings("factory.ini");
  struct Case {
    const char* what;
    const char* userSkin;  // null: no key
    const char* factoryDefault;
    const char* skin;
    bool warned;
  };
  // A missing key and a saved "None" end the same way, with the factory skin if there is one. The
  // log entry is expected in just one row, where the user's skin and the factory skin are both
  // gone; falling back from Gone to Red stays quiet.
  const Case cases[] = {
      {"first start", nullptr, nullptr, "None", false},
      {"the factory skin", nullptr, "Red", "Red", false},
      {"the user's skin", "Blue", "Red", "Blue", false},
      {"a skin gone falls back on the factory one", "Gone", "Red", "Red", false},
      {"a factory skin gone too gives none", "Gone", "Lost", "None", true},
      {"none saved, the factory one", "None", "Red", "Red", false},
  };
  for (const Case& c : cases) {
    // Both files are deleted for each row, because a null in the table means that the key is
    // absent and setting other keys would not remove an old one.
    std::filesystem::remove(user);
    std::filesystem::remove(factory);
    {
      // The two writers go out of scope before the group loads from the same paths.
      IniFile u(user);
      if (c.userSkin) u.SetString("Skins", "SkinName", c.userSkin);
      IniFile f(factory);
      if (c.factoryDefault) f.SetString("Skins", "DefWinSkinName", c.factoryDefault);
    }
    zolSkinPrefsGroup group;
    zoltest::LogCapture log;
    group.Load(user, factory);
    EXPECT_EQ(group.SkinName, c.skin) << c.what;
    EXPECT_EQ(group.IconsName, "Classic") << c.what;
    EXPECT_EQ(log.Contains("sBefore == sAfter"), c.warned) << c.what;
  }

  // Saving: the first save writes the skin and the icon set, the press
  // effect only once it differs from the one read.
  std::filesystem::remove(user);
  {
    // The factory file is not deleted here, so it still holds DefWinSkinName=Red from the last row
    // of the table. The first save below writes "Red" for that reason.
    IniFile f(factory);
    f.SetBool("Skins", "PressEffect", true);
  }
  zolSkinPrefsGroup group;
  group.Load(user, factory);
  EXPECT_EQ(group.PressEffect, 1) << "the factory value";
  group.Save(user, false);
  {
    const IniFile u(user, false);
    EXPECT_EQ(u.GetString("Skins", "SkinName"), "Red");
    EXPECT_EQ(u.GetString("Skins", "IconsName"), "Classic");
    // The fallback text "absent" tells a key that was never written from one written with a value.
    EXPECT_EQ(u.GetString("Skins", "PressEffect", "absent"), "absent");
  }
  std::string blue = "Blue";
  group.SetSkin(blue, true);
  group.PressEffect = 0;
  {
    IniFile u(user);
    // This edit goes into the file behind the group's back. The next save may touch only what
    // changed in the group, so the edit has to survive it.
    u.SetString("Skins", "IconsName", "by hand");
  }
  group.Save(user, false);
  const IniFile u(user, false);
  EXPECT_EQ(u.GetString("Skins", "SkinName"), "Blue");
  EXPECT_EQ(u.GetString("Skins", "IconsName"), "by hand") << "unchanged since the last save: not written";
  // The fallback is true, so false can only come from a key that was really written.
  EXPECT_FALSE(u.GetBool("Skins", "PressEffect", true));
}

}  // namespace
