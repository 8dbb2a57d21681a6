// The grid's preferences: built-in values by the unit, the factory file
// under the user's, repairs of spacings that cannot be drawn, and writing
// back only what changed.
#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "preferences/DrawingPrefs.h"
#include "testing/test_env.h"

namespace {

class GridPrefs : public ::testing::Test {
 protected:
  void SetUp() override { dir = zoltest::MakeTempFolder("gridprefs"); }
  // Files of their own per case: a file rewritten within the same second
  // may be taken for the one read before.
  std::string File(const std::string& name, const std::string& text) {
    // The counter rises with each call and the names never repeat within a test. Where two calls
    // are arguments of the same LoadLate, C++ does not fix which runs first, so the tests must not
    // rely on a particular number.
    const std::string path = dir + name + std::to_string(n++) + ".ini";
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a string.
    EXPECT_TRUE(zoltest::WriteFile(path, text));
    return path;
  }
  std::string dir;
  int n = 0;
};

TEST_F(GridPrefs, ValuesComeFromTheUserOverTheFactoryOverTheUnit) {
  struct Case {
    const char* factory;
    const char* user;
    bool metric;
    double gridDX, snapDX, snapDY;
    std::uint16_t sizeX;
  };
  // The spacings are held in inches whatever the unit, so the metric built-in spacing of 10 mm is
  // compared as 10 / 25.4, about 0.394.
  const double mm = 1.0 / 25.4;
  // A snap step that cannot be drawn becomes a quarter of the spacing on its own axis: with
  // GridDX=2.0 and SnapDX=0 the step is 0.5, while SnapDY keeps 0.25. A spacing of 0 was read and
  // is repaired to one inch, but a factory spacing of 1/0 counts as not read, so the metric row
  // keeps its 10 mm.
  const Case cases[] = {
      {"", "", false, 1.0, 0.25, 0.25, 3},
      {"", "", true, 10 * mm, mm, mm, 10},
      {"", "[Grid]\nGridDX=0\n", true, 1.0, mm, mm, 10},  // an undrawable spacing is an inch in any unit
      {"", "[Grid]\nGridDX=2.0\n", false, 2.0, 0.25, 0.25, 3},  // the default step, not a quarter of the spacing
      {"", "[Grid]\nGridDX=2.0\nSnapDX=0\n", false, 2.0, 0.5, 0.25, 3},
      {"[Grid]\nGridDX=3\nSizeX=7\n", "[Grid]\nGridDX=5\n", false, 5.0, 0.25, 0.25, 7},
      {"", "[Grid]\nSnapDY=-1\nGridDY=2\n", false, 1.0, 0.25, 0.5, 3},
      // Expressions giving no finite number cannot be drawn either.
      {"", "[Grid]\nGridDX=0/0\nSnapDY=1/0\n", false, 1.0, 0.25, 0.25, 3},
      {"[Grid]\nGridDX=1/0\n", "", true, 10 * mm, mm, mm, 10},  // unreadable: the built-in spacing
  };
  for (const Case& c : cases) {
    // A new group for each case, so that no value can be carried over from the case before.
    zolGridPrefsGroup group;
    group.LoadLate(File("user", c.user), File("factory", c.factory), c.metric);
    EXPECT_DOUBLE_EQ(group.GridDX, c.gridDX) << c.factory << " | " << c.user;
    EXPECT_DOUBLE_EQ(group.SnapDX, c.snapDX) << c.factory << " | " << c.user;
    EXPECT_DOUBLE_EQ(group.SnapDY, c.snapDY) << c.factory << " | " << c.user;
    EXPECT_EQ(group.SizeX, c.sizeX) << c.factory << " | " << c.user;
  }
}

TEST_F(GridPrefs, TheGridStartsAsTheFileSaysAndTheColourFallsBack) {
  zolGridPrefsGroup group;
  // A colour that neither file supplies, so that finding it again after the load proves it was
  // kept.
  group.GridColor = RGBColor{1, 2, 3};
  group.LoadLate(File("user", ""), File("factory", ""), false);
  EXPECT_FALSE(group.IsGridOn());
  EXPECT_EQ(group.GridColor, (RGBColor{1, 2, 3})) << "no colour anywhere keeps the one held";

  // The same group is loaded again and again in this test, so each step also shows what a reload
  // does with the values of the one before.
  group.LoadLate(File("user", "[Grid]\nGridOnAtStart=TRUE\n"),
                 File("factory", "[Grid]\nGridColor=200,100,50\nDisplayAsDots=TRUE\n"), false);
  EXPECT_TRUE(group.IsGridOn());
  EXPECT_EQ(group.DisplayAsDots, 1);
  EXPECT_EQ(group.GridColor, (RGBColor{200, 100, 50}));

  group.LoadLate(File("user", "[Grid]\nGridColor=0,0,255\n"), File("factory", "[Grid]\nGridColor=200,100,50\n"),
                 false);
  // The last load had turned the grid on. Neither file names GridOnAtStart now, and the grid is
  // off again, so the switch goes back to its default on a reload, where a missing colour would
  // have been kept.
  EXPECT_FALSE(group.IsGridOn());
  EXPECT_EQ(group.GridColor, (RGBColor{0, 0, 255}));

  // ToggleGrid answers with the new state and SetGridOn with the old one. After two toggles the
  // grid is off, which is why SetGridOn(1) gives 0.
  EXPECT_EQ(group.ToggleGrid(), 1);
  EXPECT_EQ(group.ToggleGrid(), 0);
  EXPECT_EQ(group.SetGridOn(1), 0) << "gives the value before";
}

TEST_F(GridPrefs, OnlyChangedValuesAreWrittenAndRepairedFirst) {
  const std::string user = File("user", "");
  zolGridPrefsGroup group;
  group.LoadLate(user, File("factory", ""), false);
  EXPECT_FALSE(group.Save(user, false));
  EXPECT_EQ(IniFile(user, false).GetString("Grid", "GridDX"), "") << "nothing changed, nothing written";

  group.GridDX = 2.0;
  // The repair reads the spacing of 1.0 from before this save and gives 1.0 / 4 = 0.25. Working
  // from the new GridDX of 2.0 would give 0.5.
  group.SnapDX = 0;  // repaired from the spacing last written
  group.GridColor = RGBColor{10, 20, 30};
  EXPECT_TRUE(group.Save(user, false)) << "a new colour asks for a redraw";
  // The first save also renews the values that later ones are compared with; otherwise the colour
  // would still count as new here.
  EXPECT_FALSE(group.Save(user, false)) << "the same colour again writes nothing";
  EXPECT_DOUBLE_EQ(group.SnapDX, 0.25);

  // Reads the file back through a second group, so the values checked come from disk and not from
  // the memory of the first.
  zolGridPrefsGroup next;
  next.LoadLate(user, File("factory", ""), false);
  EXPECT_DOUBLE_EQ(next.GridDX, 2.0);
  EXPECT_DOUBLE_EQ(next.SnapDX, 0.25);
  EXPECT_EQ(next.GridColor, (RGBColor{10, 20, 30}));
  EXPECT_EQ(IniFile(user, false).GetString("Grid", "SizeX"), "") << "unchanged values stay out of the file";
  EXPECT_TRUE(next.Save(user, true)) << "a forced save writes everything";
  // The built-in 3 for inches, which the saves before had left out because it never changed.
  EXPECT_EQ(IniFile(user, false).GetString("Grid", "SizeX"), "3");
}

int gGridRedraws = 0;
// The hook takes no arguments, so the count is kept outside the test body.
void CountRedraw() { ++gGridRedraws; }

TEST_F(GridPrefs, ANewColourRedrawsTheViewAndLoadingClearsTheExtents) {
  SetGridRedrawHook(CountRedraw);
  gGridRedraws = 0;
  const std::string user = File("user", "[Grid]\nGridColor=1,2,3\n");
  zolGridPrefsGroup group;
  // Filled with values other than zero, so that the zeros checked after the load can only come
  // from the load.
  group.GridExtents[0] = {1, 2, 3};
  group.GridExtents[1] = {4, 5, 6};
  group.LoadLate(user, File("factory", ""), false);
  EXPECT_TRUE(group.GridExtents[0].x == 0 && group.GridExtents[0].y == 0 && group.GridExtents[0].z == 0);
  EXPECT_TRUE(group.GridExtents[1].x == 0 && group.GridExtents[1].y == 0 && group.GridExtents[1].z == 0);
  // The colour read from the user's file is what Save compares with, so a freshly loaded group has
  // no new colour and asks for no redraw.
  group.Save(user, false);
  EXPECT_EQ(gGridRedraws, 0) << "the colour read is not new";
  group.GridDX = 3.0;
  group.Save(user, false);
  EXPECT_EQ(gGridRedraws, 0) << "only the colour redraws";
  group.GridColor = RGBColor{9, 9, 9};
  group.Save(user, false);
  EXPECT_EQ(gGridRedraws, 1);
  // The hook is not tied to the group and outlives it. Clearing it keeps saves in later tests from
  // adding to this counter.
  SetGridRedrawHook(nullptr);
}

}  // namespace
