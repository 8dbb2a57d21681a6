// The display records of section "Display": the user's value, else the
// factory's, else the built-in one; curve kinds share the curve record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

// Loads the group from a fresh user file holding the text, without a
// factory file.
void LoadFromText(zolDisplayPrefsGroup& group, const char* text) {
  // The folder and the counter are static, so the calls of one run share a folder but write
  // user0.ini, user1.ini and so on. No call loads a file name that an earlier one used.
  static const std::string dir = zoltest::MakeTempFolder("displaytexts");
  static int n = 0;
  const std::string user = dir + "user" + std::to_string(n++) + ".ini";
  // A failed ASSERT leaves this helper but not the test that called it. The group then keeps its
  // constructed values and the caller's checks still run.
  ASSERT_TRUE(zoltest::WriteFile(user, text));
  group.Load(user, dir + "none.ini");
}

TEST(DisplayPrefs, RecordsComeFromTheUserFileThenTheFactoryFile) {
  // One row holds the text of both files, the kind that is asked for and the four answers expected
  // for it.
  struct Case {
    const char* user;
    const char* factory;
    int kind;
    std::int16_t resolution, isoU;
    std::uint8_t silhouette;
    bool transparent;
  };
  // Kinds 9, 10, 17 and 1 answer from the Curve keys, 4 from the Solid keys, 15 and 3 from the
  // Surface keys. A value that is out of range or no number is passed over instead of being moved
  // to the nearest bound: a user resolution of 9 gives the factory's 3, and "fine" without a
  // factory value gives the built-in 2.
  const Case cases[] = {
      {"", "", 9, 2, 0, 2, false},
      {"[Display]\nCurve_Resolution=4\n", "", 9, 4, 0, 2, false},
      {"[Display]\nCurve_Resolution=4\n", "", 17, 4, 0, 2, false},
      {"[Display]\nCurve_Resolution=4\n", "", 1, 4, 0, 2, false},
      {"[Display]\nCurve_Resolution=4\n", "", 13, 2, 0, 2, false},  // ellipses keep the built-in level
      {"", "[Display]\nCurve_Resolution=3\n", 10, 3, 0, 2, false},
      {"[Display]\nCurve_Resolution=5\n", "[Display]\nCurve_Resolution=3\n", 10, 5, 0, 2, false},
      {"[Display]\nCurve_Resolution=9\n", "[Display]\nCurve_Resolution=3\n", 10, 3, 0, 2, false},
      {"[Display]\nCurve_Resolution=fine\n", "", 10, 2, 0, 2, false},
      {"[Display]\nSolid_Resolution=1\nSolid_IsoU=6\nSolid_Silhouette=0\nSolid_TransparentByDefault=TRUE\n", "", 4,
       1, 6, 0, true},
      {"[Display]\nSurface_IsoU=-3\nSurface_Silhouette=7\n", "", 15, 2, 0, 2, false},
      {"[Display]\nSurface_TransparentByDefault=TRUE\n", "", 3, 2, 0, 2, true},  // meshes follow surfaces
      {"[Display]\nSolid_Resolution=4\n", "", 15, 2, 0, 2, false},
  };
  const std::string dir = zoltest::MakeTempFolder("displayprefs");
  int n = 0;
  for (const Case& c : cases) {
    const std::string user = dir + "user" + std::to_string(n) + ".ini";
    // The counter goes up here and not in the line before, so the user and factory files of a case
    // carry the same number.
    const std::string factory = dir + "factory" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(user, c.user));
    ASSERT_TRUE(zoltest::WriteFile(factory, c.factory));
    // A new group for each case keeps values loaded by an earlier row from standing in for a key
    // that this row lacks.
    zolDisplayPrefsGroup group;
    group.Load(user, factory);
    const std::string label = std::string(c.user) + " | " + c.factory + " | kind " + std::to_string(c.kind);
    EXPECT_EQ(group.GetResolution(c.kind), c.resolution) << label;
    EXPECT_EQ(group.GetIsoU(c.kind, 0), c.isoU) << label;
    EXPECT_EQ(group.GetSilhouette(c.kind, 0), c.silhouette) << label;
    EXPECT_EQ(group.IsTransparentByDefault(c.kind), c.transparent) << label;
  }
}

TEST(DisplayPrefs, OwnRecordsOfAKindOrSubtypeComeBeforeTheSharedOne) {
  zolDisplayPrefsGroup group;
  zolDisplayPrefsGroup::KindRecord curves, lines, segments;
  curves.resolution = 4;
  lines.resolution = 1;
  segments.resolution = 5;
  // Kind 1 holds the record that the curve kinds share, which is why setting it changes the answer
  // for kind 10 below.
  group.SetRecord(1, curves);
  group.SetRecord(9, lines);
  group.SetSubtypeRecord(9, 2, segments);
  // The search goes from the narrowest record outwards. Kind 9 with subtype 2 finds its own 5, and
  // subtype 1 has no record and falls back to the 1 of kind 9.
  EXPECT_EQ(group.GetResolution(9, 2), 5);
  EXPECT_EQ(group.GetResolution(9, 1), 1);
  // Kind 10 has no record of its own and takes the shared curve record's 4.
  EXPECT_EQ(group.GetResolution(10, 1), 4);
  // Kind 20 is served by none of the three records set above, so it answers the built-in 2.
  EXPECT_EQ(group.GetResolution(20, 1), 2);
}

TEST(DisplayPrefs, TheManagerPublishesItsGroupWhileItExists) {
  // The test needs a start without a live manager. An ASSERT is used because the later checks
  // would mean nothing if another one were still published.
  ASSERT_EQ(gDisplayPrefs, nullptr);
  {
    // The inner scope ends the manager's life before the last check, which shows that its
    // destruction takes the pointer back.
    PrefsMgr prefs;
    EXPECT_EQ(gDisplayPrefs, &prefs.displayPrefs);
  }
  EXPECT_EQ(gDisplayPrefs, nullptr);
}

TEST(DisplayPrefs, EdgeColoursFollowTheDisplayAndTheEdgeMode) {
  // The value of unset differs from the other colours used here, so a result that was never
  // written can be told from one that was.
  const RGBColor own{10, 20, 30}, unset{1, 2, 3};
  const RGBColor white{255, 255, 255}, black{0, 0, 0}, custom{0, 128, 0};
  // The flag answered is the expected return value. Where it is false, colour is unset, since the
  // output must then stay as the caller left it.
  struct Case {
    const char* ini;
    int kind, displayMode;
    bool answered;
    RGBColor colour;
  };
  // In display modes 2, 3 and 5 the edge mode decides: 0 gives black, 1 white, 2 the object's own
  // colour and 3 the colour stored in the record, which is white unless the file names one.
  // Display modes 1, 8 and 12 give the own colour without regard to the edge mode.
  const Case cases[] = {
      {"", 4, 2, true, white},  // built in: mode 3, white
      {"", 4, 1, true, own},    // wireframe and hidden lines keep the own colour
      {"", 4, 8, true, own},
      {"", 9, 2, false, unset},  // curves have no shaded edges
      {"", 9, 12, true, own},
      {"[Display]\nSolid_EdgeMode=0\n", 4, 2, true, black},
      {"[Display]\nSolid_EdgeMode=1\n", 4, 3, true, white},
      {"[Display]\nSolid_EdgeMode=2\n", 4, 5, true, own},
      {"[Display]\nSolid_EdgeMode=3\nSolid_EdgeColor=0,128,0\n", 4, 2, true, custom},
      {"[Display]\nSolid_EdgeMode=9\n", 4, 2, true, white},  // a code beyond 3 in the file is passed over
      {"[Display]\nSolid_EdgeMode=-1\n", 4, 2, true, white},  // out of range keeps mode 3
      {"[Display]\nSurface_EdgeMode=2\nSolid_EdgeMode=0\n", 3, 2, true, own},  // meshes follow surfaces
      {"[Display]\nSurface_EdgeMode=2\nSolid_EdgeMode=0\n", 15, 2, true, own},
  };
  for (const Case& c : cases) {
    zolDisplayPrefsGroup group;
    LoadFromText(group, c.ini);
    // Reset for each case, so that a colour from the row before cannot pass for an untouched
    // output.
    RGBColor out = unset;
    const std::string label = std::string(c.ini) + " kind " + std::to_string(c.kind) + " mode " +
                              std::to_string(c.displayMode);
    EXPECT_EQ(group.GetEdgeColor(c.kind, own, c.displayMode, &out), c.answered) << label;
    EXPECT_EQ(out, c.colour) << label;
  }
  // A record that holds no known mode gives no colour, and says so.
  zolDisplayPrefsGroup group;
  zolDisplayPrefsGroup::KindRecord odd;
  // SetRecord takes the record as it is, without the range check made on loading, so the 9 reaches
  // the query. Loading the same 9 from a file would have left mode 3.
  odd.edgeMode = 9;
  group.SetRecord(4, odd);
  RGBColor out = unset;
  EXPECT_FALSE(group.GetEdgeColor(4, own, 2, &out));
  EXPECT_EQ(out, unset);
}

}  // namespace

namespace {

TEST(DisplayPrefs, KeyNamesJoinTheTypeAndTheSuffix) {
  char buffer[64];
  // Types 0, 1 and 2 have a prefix. For a number on either side of that range, such as 3 or -1,
  // the bare suffix comes back, and a null suffix gives null.
  EXPECT_STREQ(zolDisplayPrefsGroup::KeyName(0, "Resolution", buffer, sizeof buffer), "Curve_Resolution");
  EXPECT_STREQ(zolDisplayPrefsGroup::KeyName(1, "IsoU"), "Surface_IsoU");
  EXPECT_STREQ(zolDisplayPrefsGroup::KeyName(2, "TransparentByDefault"), "Solid_TransparentByDefault");
  EXPECT_STREQ(zolDisplayPrefsGroup::KeyName(3, "IsoU"), "IsoU");
  EXPECT_STREQ(zolDisplayPrefsGroup::KeyName(-1, "IsoU"), "IsoU");
  EXPECT_EQ(zolDisplayPrefsGroup::KeyName(0, nullptr), nullptr);
  // Eight bytes hold seven characters and the terminator, so "Surface_Silhouette" ends right
  // before the underscore and is still a terminated string.
  char small[8];
  EXPECT_STREQ(zolDisplayPrefsGroup::KeyName(1, "Silhouette", small, sizeof small), "Surface") << "cut to the buffer";
}

class DisplayPrefsSave : public FolderFixture {};

TEST_F(DisplayPrefsSave, OnlyEditedKeysAreWrittenUnlessForced) {
  zolDisplayPrefsGroup group;
  group.Load();
  const std::string path = group.GetIniFileName();
  // Lists the key names of the section in file order. The comparisons below therefore check the
  // order of writing as well as which keys are there.
  const auto keys = [&] {
    std::vector<std::string> names;
    IniFile(path, false).GetSectionEntries("Display", names);
    return names;
  };
  // Even with nothing edited the first save leaves the version stamp, so the section is not empty
  // afterwards.
  group.Save();
  EXPECT_EQ(keys(), std::vector<std::string>{"PrefsGroupVersion"});
  // The group keeps an edited and a stored set of records. The caller changes a copy of the edited
  // record and hands it back, and the queries see the change once Save has moved it to the stored
  // set.
  zolDisplayPrefsGroup::KindRecord solid = group.EditedRecord(zolDisplayPrefsGroup::kSolid);
  solid.isoV = 7;
  solid.edgeColor = RGBColor{0, 128, 0};
  group.SetEditedRecord(zolDisplayPrefsGroup::kSolid, solid);
  EXPECT_EQ(group.GetIsoV(4, 0), 0) << "queries answer the stored records until the save";
  group.Save();
  // Two fields of the solid record were changed and two keys were added. The other solid keys stay
  // out although the whole record was handed over.
  EXPECT_EQ(keys(), (std::vector<std::string>{"PrefsGroupVersion", "Solid_IsoV", "Solid_EdgeColor"}));
  EXPECT_EQ(group.GetIsoV(4, 0), 7);
  group.SetEditedTransparency(40);
  group.Save();
  EXPECT_EQ(IniFile(path, false).GetDFLOAT("Display", "SPTransparency", 0.0), 40.0);
  group.ForceWrite = 1;
  group.Save();
  // The number counts the whole section, version stamp included. It has to be raised when a new
  // key joins the forced write.
  EXPECT_EQ(keys().size(), 23u);

  // What was written reads back the same.
  zolDisplayPrefsGroup again;
  again.Load();
  // The whole record is compared, so a field that is written in one form and read in another would
  // show here.
  EXPECT_EQ(again.StoredRecord(zolDisplayPrefsGroup::kSolid), group.StoredRecord(zolDisplayPrefsGroup::kSolid));
  EXPECT_EQ(again.StoredTransparency(), 40.0);
}

// A value outside its range gives the built-in one, not the nearest bound: 150 and -1 both end as
// 75 percent. The text "nan" must end there too, since a NaN fails both range comparisons and
// needs to be caught.
TEST(DisplayPrefs, CodesOutsideTheirRangeAreClampedOnLoad) {
  struct Case {
    const char* ini;
    double percent;
    std::uint8_t edgeMode;
  };
  const Case cases[] = {
      {"", 75.0, 3},
      {"[Display]\nSPTransparency=62.5\n", 62.5, 3},
      {"[Display]\nSPTransparency=150\n", 75.0, 3},
      {"[Display]\nSPTransparency=-1\n", 75.0, 3},
      {"[Display]\nSPTransparency=nan\n", 75.0, 3},
      {"[Display]\nSurface_EdgeMode=4\n", 75.0, 3},
      {"[Display]\nSurface_EdgeMode=1\n", 75.0, 1},
  };
  for (const Case& c : cases) {
    zolDisplayPrefsGroup group;
    LoadFromText(group, c.ini);
    EXPECT_EQ(group.StoredTransparency(), c.percent) << c.ini;
    // Load fills the edited value along with the stored one. If the two differed after loading,
    // the next save would take the difference for an edit.
    EXPECT_EQ(group.EditedTransparency(), c.percent) << c.ini;
    EXPECT_EQ(group.StoredRecord(zolDisplayPrefsGroup::kSurface).edgeMode, c.edgeMode) << c.ini;
  }
}

}  // namespace
