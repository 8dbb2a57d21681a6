// The drafting assistant's section of the preferences file.
#include "preferences/DraftAsstPrefs.h"

#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "testing/test_env.h"

namespace {

zolDraftAsstPrefsGroup LoadFrom(const std::string& text) {
  const std::string path = zoltest::MakeTempFolder("draftasst") + "glPrefs.ini";
  EXPECT_TRUE(zoltest::WriteFile(path, text));
  zolDraftAsstPrefsGroup group;
  group.Load(IniFile(path, false));
  return group;
}

TEST(DraftAsstPrefs, WithoutTheSectionTheDefaultsStay) {
  const zolDraftAsstPrefsGroup group = LoadFrom("[General]\nToolTips=TRUE\n");
  EXPECT_EQ(group.HitRadius, 12);
  EXPECT_EQ(group.AlignAngleCount, 2);
  EXPECT_EQ(group.AlignAngles[1], 90);
  EXPECT_EQ(group.CreationAngles[1], -45);
  EXPECT_EQ(group.EndPoint, 1);
  EXPECT_EQ(group.ToGrid, 0);
}

TEST(DraftAsstPrefs, ValuesListsAndBadEntries) {
  const zolDraftAsstPrefsGroup group = LoadFrom(
      "[Drafting Assistant]\nHitRadius=8\nPercentPoint=25\nAlignAngle00=30\nAlignAngle01=60\nAlignAngle02=999\n"
      "AlignAngle03=75\nCreationAngle00=999\nEndPoint=FALSE\nToGrid=TRUE\n");
  EXPECT_EQ(group.HitRadius, 8);
  EXPECT_EQ(group.PercentPoint, 25);
  EXPECT_EQ(group.AlignAngleCount, 2) << "the list ends at 999";
  EXPECT_EQ(group.AlignAngles[0], 30);
  EXPECT_EQ(group.AlignAngles[1], 60);
  EXPECT_EQ(group.CreationAngleCount, 0);
  EXPECT_EQ(group.EndPoint, 0);
  EXPECT_EQ(group.ToGrid, 1);

  const zolDraftAsstPrefsGroup bad = LoadFrom("[Drafting Assistant]\nHitRadius=0\nPercentPoint=-5\n");
  EXPECT_EQ(bad.HitRadius, 12) << "an aperture of no size is refused";
  EXPECT_EQ(bad.PercentPoint, 0);
}

}  // namespace
