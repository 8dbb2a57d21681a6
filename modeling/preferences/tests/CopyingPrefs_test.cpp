// The copying preferences: keys read over the factory file, only changed
// keys written back, and the large-move rule in the document's unit.
#include <gtest/gtest.h>

#include <string>

#include "preferences/CopyingPrefs.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

// Sends the group to the test's own two files. Load asks for its paths through this virtual
// function, and FileId tells which of the two is wanted; the buffer arguments are not used.
class CopyingGroup : public zolCopyingPrefsGroup {
 public:
  CopyingGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

// Sets up the paths only; a test that needs a file writes it, so an unwritten one is a missing
// file.
class CopyingPrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("copying");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
  }
  std::string dir, user, factory;
};

TEST_F(CopyingPrefs, KeysComeFromTheUsersFileOverTheFactoryFile) {
  ASSERT_TRUE(zoltest::WriteFile(factory, "[Copying]\nSolidDragCopyMode=2\nConfirmMove=1\nMovePercent=300\nMinLength=2.5\n"));
  // Each key tests another route: SurfaceDragCopyMode is in this file alone, MovePercent in the
  // factory file alone, ConfirmMove in both, where the 7 is brought down to 1. The line ends
  // differ from the factory file's, and both kinds must be read.
  ASSERT_TRUE(zoltest::WriteFile(user, "[Copying]\r\nSurfaceDragCopyMode=1\r\nConfirmMove=7\r\nMinLength=nonsense\r\n"));
  CopyingGroup group(user, factory);
  group.Load();
  EXPECT_EQ(group.SolidDragCopyMode, 2u);
  EXPECT_EQ(group.SurfaceDragCopyMode, 1u);
  EXPECT_EQ(group.ConfirmMove, 1) << "any non-zero value is on";
  EXPECT_EQ(group.MovePercent, 300u);
  EXPECT_DOUBLE_EQ(group.MinLength, 2.5) << "an unreadable length keeps the factory value";

  // With neither file present the built-in values remain, all zero or off.
  CopyingGroup none(dir + "missing.ini", dir + "missing-factory.ini");
  none.Load();
  EXPECT_EQ(none.SolidDragCopyMode, 0u);
  EXPECT_EQ(none.ConfirmMove, 0);
  EXPECT_EQ(none.MovePercent, 0u);
  EXPECT_DOUBLE_EQ(none.MinLength, 0.0);
}

TEST_F(CopyingPrefs, SaveWritesOnlyChangedKeysAndReadsBackTheSame) {
  ASSERT_TRUE(zoltest::WriteFile(user, "[Copying]\nSolidDragCopyMode=1\n"));
  {
    CopyingGroup group(user, factory);
    group.Load();
    // These two differ from what Load gave, 0 and 0.0, so they are the keys the save has to write.
    group.ConfirmMove = 1;
    group.MinLength = 0.75;
    group.SaveToFile(user);
  }
  const std::string text = zoltest::ReadFile(user);
  EXPECT_NE(text.find("ConfirmMove=1"), std::string::npos) << text;
  EXPECT_NE(text.find("MinLength=0.75"), std::string::npos) << text;
  EXPECT_EQ(text.find("MovePercent"), std::string::npos) << "unchanged keys stay unwritten: " << text;
  // A second group that knows nothing of the edits shows that the values really came through the
  // file.
  CopyingGroup again(user, factory);
  again.Load();
  EXPECT_EQ(again.SolidDragCopyMode, 1u);
  EXPECT_EQ(again.ConfirmMove, 1);
  EXPECT_DOUBLE_EQ(again.MinLength, 0.75);
}

struct LargeMoveCase {
  std::uint8_t confirm;
  std::uint32_t percent;
  double minLength;
  std::int16_t unit;
  double distance, size;
  bool large;
};

// Both comparisons are strict, so a move equal to a limit is not large. In the unit 4 rows a
// distance of 5 inches is 127 mm, which exceeds a minimum of 100 but not one of 200.
TEST(CopyingLargeMove, BothLimitsMustBeExceededWithTheSwitchOn) {
  const LargeMoveCase cases[] = {
      {0, 100, 1.0, 1, 50.0, 1.0, false},    // switch off
      {1, 100, 1.0, 1, 50.0, 1.0, true},     // beyond the size and the minimum
      {1, 100, 1.0, 1, 2.0, 2.0, false},     // exactly the size: no question
      {1, 100, 10.0, 1, 5.0, 1.0, false},    // shorter than the minimum
      {1, 100, 10.0, 1, 10.0, 1.0, false},   // exactly the minimum
      {1, 500, 1.0, 1, 4.0, 1.0, false},     // within five times the size
      {1, 0, 0.0, 1, 0.001, 10.0, true},     // no limits: any move
      {1, 100, 100.0, 4, 5.0, 1.0, true},    // 100 mm is less than 5 inches
      {1, 100, 200.0, 4, 5.0, 1.0, false},   // 200 mm is more
  };
  PrefsMgr prefs;
  for (const LargeMoveCase& c : cases) {
    // IsLargeMove takes no unit, so the unit has to be set in the manager's unit group before the
    // call.
    prefs.unitPrefs.UnitType = c.unit;
    zolCopyingPrefsGroup& g = prefs.copyingPrefs;
    g.ConfirmMove = c.confirm;
    g.MovePercent = c.percent;
    g.MinLength = c.minLength;
    EXPECT_EQ(g.IsLargeMove(c.distance, c.size), c.large)
        << "confirm " << int(c.confirm) << " percent " << c.percent << " min " << c.minLength << " unit " << c.unit
        << " distance " << c.distance << " size " << c.size;
  }
  // The manager publishes its own copying group, so code without access to prefs reaches the same
  // object.
  EXPECT_EQ(CurrentCopyingPrefs(), &prefs.copyingPrefs);
}

}  // namespace
