/*
 * Checks the pen style table: nine built-in styles at indices 1 to 9, whose weights follow the
 * unit in the preferences, then user styles from index 10 on. Two numberings meet here: GetStyle,
 * FindByName and FindMatching use the table index, while ChangeUserStyle and RemoveUserStyle count
 * user styles from 1, so user style 2 is table index 11. Negative weights are widths in inches.
 * The later tests write user styles to a file, read them back, and feed in values that must be
 * replaced or cut.
 */
#include "cad_entities/core/PenStyles.h"

#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/Pen.h"
#include "preferences/PrefsMgr.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

std::string StylesFile(const std::string& text) {
  const std::string path = zoltest::MakeTempFolder("penstyles") + "PenStyles.ini";
  zoltest::WriteFile(path, text);
  return path;
}

}  // namespace

TEST(PenStyles, BuiltInStylesFollowTheDocumentUnit) {
  struct Case {
    short unit;
    int index;
    float weight;
  };
  // The metric and inch widths are separate values (style 8: 0.25 mm, 0.002 in).
  const Case cases[] = {{kUnitInch, 2, -0.02f},          {kUnitInch, 8, -0.002f},
                        {kUnitMillimetre, 2, -0.7f / 25.4f}, {kUnitMillimetre, 8, -0.25f / 25.4f},
                        {kUnitFoot, 9, -0.005f}};
  for (const Case& c : cases) {
    // The styles are never handed these preferences, so the object must exist and hold its unit
    // before the constructor below works out the weights. For millimetres, style 2 becomes -0.7 /
    // 25.4, about -0.0276 inches.
    PrefsMgr prefs;
    prefs.unitPrefs.UnitType = c.unit;
    PenStyles styles("");
    EXPECT_EQ(styles.GetCount(), 9);
    EXPECT_EQ(styles.GetDefinedCount(), 9);
    EXPECT_EQ(styles.GetUserStyleCount(), 0);
    EXPECT_NEAR(styles.GetStyle(c.index)->weight, c.weight, 1e-6) << c.unit << " style " << c.index;
  }
  PenStyles styles("");
  // Indices start at 1, so 0 and 10 lie just outside the nine built-in styles and give null
  // instead of a style.
  EXPECT_EQ(styles.GetStyle(0), nullptr);
  EXPECT_EQ(styles.GetStyle(10), nullptr);
  EXPECT_EQ(styles.GetStyle(3)->color, (RGBColor{255, 0, 0}));
  EXPECT_EQ(styles.GetStyle(3)->pattern, 7);
  PrefsMgr prefs;
  // The unit changes after the table was built, so the weights are worked out again by an explicit
  // call.
  prefs.unitPrefs.UnitType = kUnitMillimetre;
  styles.UpdatePredefinedWeights();
  EXPECT_NEAR(styles.GetStyle(2)->weight, -0.7f / 25.4f, 1e-6);
}

TEST(PenStyles, MatchingAllowsTextRoundingButNotOtherValues) {
  PenStyles styles("");
  const PenStyle s3 = *styles.GetStyle(3);
  struct Case {
    RGBColor color;
    float weight, scale;
    std::uint8_t pattern;
    int found;
  };
  // The cases place the tolerance between 4e-5, which still matches, and 3e-4, which does not.
  // Pattern and colour have to be equal, and 0 means no match.
  const Case cases[] = {
      {s3.color, s3.weight, s3.scale, s3.pattern, 3},
      {s3.color, s3.weight + 4e-5f, s3.scale - 4e-5f, s3.pattern, 3},  // read back from text
      {s3.color, s3.weight + 3e-4f, s3.scale, s3.pattern, 0},
      {s3.color, s3.weight, s3.scale, 0, 0},
      {{1, 0, 0}, s3.weight, s3.scale, s3.pattern, 0},
      {{0, 0, 0}, -0.01f, 1.0f, 0, 1},  // the first of the equal styles
  };
  for (const Case& c : cases)
    EXPECT_EQ(styles.FindMatching(c.color, c.weight, c.pattern, c.scale), c.found) << c.weight << " " << c.scale;
}

TEST(PenStyles, UserStylesAddFindChangeAndRemove) {
  int modified = 0;
  // The hook lambda captures nothing, so it reaches the local count through a static pointer. The
  // hook has to be removed before the count goes out of scope, or a later change would write
  // through a dangling pointer.
  static int* counter = nullptr;
  counter = &modified;
  SetPenStylesModifiedHook([] { ++*counter; });
  PenStyles styles("");
  // The result 1 reports success and is not an index: the second style added also returns 1.
  ASSERT_EQ(styles.AddUserStyle("Border", {1, 2, 3}, -0.03f, 2, 1.5f), 1);
  ASSERT_EQ(styles.AddUserStyle("Hidden", {4, 5, 6}, 2.0f, 5, 1.0f), 1);
  // Names match without regard to case, and the first user style sits right after the nine
  // built-in ones.
  EXPECT_EQ(styles.FindByName("bORDER"), 10);
  EXPECT_EQ(styles.FindByName("none"), 0);
  EXPECT_EQ(styles.FindByName(nullptr), 0);
  EXPECT_EQ(styles.GetUserStyleCount(), 2);
  EXPECT_EQ(styles.ChangeUserStyle(3, "x", {}, 1, 0, 1), 0) << "only existing user styles";
  EXPECT_EQ(styles.ChangeUserStyle(2, std::string(80, 'n'), {7, 7, 7}, 3.0f, 1, 2.0f), 1);
  EXPECT_EQ(styles.GetStyle(11)->name.size(), 63u) << "names are cut to 63 characters";
  // 62 bytes and then a two-byte character: byte 63 would split it.
  EXPECT_EQ(styles.ChangeUserStyle(2, std::string(62, 'n') + "\xC3\xA9" + "tail", {7, 7, 7}, 3.0f, 1, 2.0f), 1);
  EXPECT_EQ(styles.GetStyle(11)->name, std::string(62, 'n')) << "never a cut character";
  EXPECT_EQ(styles.RemoveUserStyle(0), 0);
  EXPECT_EQ(styles.RemoveUserStyle(1), 1);
  EXPECT_EQ(styles.GetStyle(10)->color, (RGBColor{7, 7, 7})) << "later styles move down";
  // Two additions, two changes and one removal make five. The refused change of style 3 and the
  // refused removal of style 0 do not call the hook.
  EXPECT_EQ(modified, 5);
  SetPenStylesModifiedHook(nullptr);
}

TEST(PenStyles, UserStylesSurviveTheirFile) {
  const std::string path = StylesFile("");
  {
    // The scope destroys the table before the file is read again, so the checks below see only
    // what reached the file.
    PenStyles styles(path);
    styles.AddUserStyle("Border", {10, 20, 30}, -0.015f, 3, 0.5f);
  }
  {
    // The default of 0 makes a missing key fail the check.
    IniFile file(path);
    EXPECT_EQ(file.GetUINT32("Styles", "numberofuserstyles", 0u), 1u);
  }
  PenStyles again(path);
  ASSERT_EQ(again.GetCount(), 10);
  const PenStyle& s = *again.GetStyle(10);
  EXPECT_EQ(s.name, "Border");
  EXPECT_EQ(s.defined, 0);
  EXPECT_EQ(s.color, (RGBColor{10, 20, 30}));
  EXPECT_NEAR(s.weight, -0.015f, 1e-6);
  EXPECT_EQ(s.pattern, 3);
  EXPECT_NEAR(s.scale, 0.5f, 1e-6);
}

// Values no pen can mean fall back, each with a log line.
TEST(PenStyles, BadValuesInTheFileFallBack) {
  // Styles 1, 2 and 4 carry bad values, such as a pattern of 300 or a weight that is no number,
  // while style 3 is valid throughout.
  const std::string path = StylesFile(
      "[Styles]\nnumberofuserstyles=4\n"
      "name1=Huge\nweight1=-50\npattern1=300\ncolor1=red\n"
      "name2=Pixels\nweight2=1e9\npattern2=abc\n"
      "name3=Fine\nweight3=-0.02\npattern3=12\ncolor3=255,0,0\nscale3=2\n"
      "name4=NotANumber\nweight4=nan\nscale4=-1\n");
  zoltest::LogCapture log;
  PenStyles styles("");
  {
    IniFile file(path, false);
    styles.LoadUserStyles(file);
  }
  // Nine built-in and four user styles: a bad value is replaced on its own and does not drop its
  // style.
  ASSERT_EQ(styles.GetCount(), 13);
  EXPECT_FLOAT_EQ(styles.GetStyle(10)->weight, -0.01f);
  EXPECT_EQ(styles.GetStyle(10)->pattern, 0);
  EXPECT_EQ(styles.GetStyle(10)->color, (RGBColor{0, 0, 0}));
  EXPECT_FLOAT_EQ(styles.GetStyle(11)->weight, -0.01f);
  EXPECT_EQ(styles.GetStyle(11)->pattern, 0);
  EXPECT_FLOAT_EQ(styles.GetStyle(12)->weight, -0.02f);
  EXPECT_EQ(styles.GetStyle(12)->pattern, 12);
  EXPECT_EQ(styles.GetStyle(12)->color, (RGBColor{255, 0, 0}));
  EXPECT_FLOAT_EQ(styles.GetStyle(13)->scale, 1.0f);
  EXPECT_TRUE(log.Contains("weight out of range"));
  EXPECT_TRUE(log.Contains("pattern is not a number from 0 to 255"));
  EXPECT_TRUE(log.Contains("the colour cannot be read"));
}

TEST(PenStyles, ACountBeyondTheIndexByteIsCut) {
  const std::string path = StylesFile("[Styles]\nnumberofuserstyles=60000\n");
  zoltest::LogCapture log;
  PenStyles styles(path);
  EXPECT_EQ(styles.GetCount(), PenStyles::kMaxStyles);
  // The 246 styles kept and the nine built-in ones make 255, the largest index a byte can hold.
  // The table is then full, so the next addition returns 0.
  EXPECT_TRUE(log.Contains("only 246 are kept"));
  EXPECT_EQ(styles.AddUserStyle("one more", {}, 1, 0, 1), 0);
}
