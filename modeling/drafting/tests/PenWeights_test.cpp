#include "drafting/PenWeights.h"

#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "drafting/LinePattern.h"
#include "preferences/PrefsMgr.h"
#include "testing/log_capture.h"
#include "testing/menu_record.h"
#include "testing/test_env.h"

namespace {

void LoadFrom(const std::string& text) {
  const std::string path = zoltest::MakeTempFolder("penweights") + "glPrefs.ini";
  zoltest::WriteFile(path, text);
  IniFile file(path, false);
  LoadPenWeights(file);
}

}  // namespace

TEST(PenWeights, BuiltInWeightsFollowTheUnitSystem) {
  struct Case {
    short unit;
    const char* first;
    const char* last;
    float firstInches, lastInches;
  };
  const Case cases[] = {{kUnitMillimetre, "0.18mm", "2.00", 0.18f / 25.4f, 2.0f / 25.4f},
                        {kUnitFoot, "0.002\"", "0.050", 0.002f, 0.05f},
                        {kUnitInch, "0.002\"", "0.050", 0.002f, 0.05f}};
  for (const Case& c : cases) {
    PrefsMgr prefs;
    prefs.unitPrefs.UnitType = c.unit;
    LoadFrom("[MetricPens]\n[ImperialPens]\nZero=0\n");
    EXPECT_STREQ(GetPenWeightName(1, nullptr, 0), c.first) << c.unit;
    EXPECT_STREQ(GetPenWeightName(8, nullptr, 0), c.last);
    EXPECT_NEAR(GetPenWeightValue(1), c.firstInches, 1e-7);
    EXPECT_NEAR(GetPenWeightValue(8), c.lastInches, 1e-7);
  }
}

TEST(PenWeights, SectionEntriesTakeIdsInFileOrder) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = kUnitCentimetre;
  zoltest::LogCapture log;
  LoadFrom("[ImperialPens]\nOther=0.5\n[MetricPens]\nNone=0\nThin=0.05\nNegative=-2\nWord=thick\nHuge=1e12\n"
           "Wide=0.1\n");
  EXPECT_EQ(FindPenWeight(1)->id, 1);
  EXPECT_STREQ(FindPenWeight(1)->name, "Thin") << "an entry of 0 takes no id";
  EXPECT_NEAR(GetPenWeightValue(1), 0.05 / 2.54, 1e-7);
  EXPECT_STREQ(GetPenWeightName(2, nullptr, 0), "Wide");
  EXPECT_EQ(FindPenWeight(3), nullptr);
  EXPECT_EQ(GetPenWeightValue(3), 0.0f);
  EXPECT_EQ(GetPenWeightName(3, nullptr, 0), nullptr);
  EXPECT_TRUE(log.Contains("\"Word\" in [MetricPens] is not a number"));
  EXPECT_TRUE(log.Contains("\"Huge\" in [MetricPens] is too wide"));
  char small[3];
  EXPECT_STREQ(GetPenWeightName(1, small, sizeof small), "Th");
}

TEST(PenWeights, NeverMoreThanEightEntries) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = kUnitInch;
  std::string text = "[ImperialPens]\n";
  for (int i = 1; i <= 12; ++i) text += "W" + std::to_string(i) + "=0.0" + std::to_string(i) + "\n";
  LoadFrom(text);
  EXPECT_STREQ(GetPenWeightName(8, nullptr, 0), "W8");
  EXPECT_EQ(FindPenWeight(9), nullptr);
  for (const PenWeightEntry& e : PenWeightTable) EXPECT_NE(e.id, 0);
}

TEST(PenWeights, MatchingWithinTolerance) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = kUnitInch;
  LoadFrom("");
  const float w3 = GetPenWeightValue(3);
  struct Case {
    std::int16_t id;
    float weight;
    short match;
  };
  const Case cases[] = {{3, w3, 1}, {3, w3 + 5e-5f, 1}, {3, w3 + 2e-4f, 0}, {3, -w3, 0}, {9, 0.0f, 0}, {0, 0.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsPenWeight(c.id, c.weight), c.match) << c.id << " " << c.weight;
}

// Items without a weight would set the weight 0: they read "unused" and are greyed.
TEST(PenWeights, MenuTextsGreyTheItemsWithoutWeight) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = kUnitCentimetre;
  LoadFrom("[MetricPens]\nThin=0.05\nWide=0.1\n");
  zoltest::MenuRecord menus;
  SetPenWeightMenuTexts(189, 1);
  EXPECT_EQ(menus(189, 1).text, "&Thin");
  EXPECT_EQ(menus(189, 2).text, "&Wide");
  EXPECT_TRUE(menus(189, 2).enabled);
  for (short item = 3; item <= 8; ++item) {
    EXPECT_EQ(menus(189, item).text, "&unused");
    EXPECT_FALSE(menus(189, item).enabled);
  }
  LoadFrom("");
  SetPenWeightMenuTexts(189, 1);
  EXPECT_TRUE(menus(189, 8).enabled) << "a reload gives the items back";
}

TEST(PenWeights, DataTextsTakeAMnemonic) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"0.002\"", "&0.002\""}, {"Thin", "&Thin"}, {"A&B", "&A&&B"}, {"__ x", "__ &x"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(MenuTextWithMnemonic(c.text), c.shown) << c.text;
}

TEST(LinePatterns, FileFillsTheTableAndTheMenu) {
  const std::string path = zoltest::MakeTempFolder("linepatterns") + "cadd.lin";
  zoltest::WriteFile(path,
                     ";; dash patterns\n"
                     "Dashed,__ __ __\nA,0.5,-0.25\n"
                     "Dotted;. . . .\nA 0 -0.1\n"
                     "Dashed, repeated\nA,1\n"
                     "Empty, none\nA\n"
                     "Center,____ _ ____\nA,1.25,-0.25,0.25,-0.25\n");
  LinePattern::Load(path);
  ASSERT_EQ(LinePattern::Count(), 4) << "solid, Dashed, Dotted, Center";
  char name[32], picture[19];
  ASSERT_EQ(LinePattern::GetName(3, name, picture), 1);
  EXPECT_STREQ(name, "Center");
  EXPECT_STREQ(picture, "____ _ ____");
  EXPECT_EQ(LinePattern::GetName(4, name, nullptr), 0);
  EXPECT_EQ(LinePattern::FindByName("Dot"), 2);
  EXPECT_EQ(LinePattern::FindByName(""), -1);
  double dashes[LinePattern::kMaxDashes + 1];
  LinePattern::GetDashes(1, 2.0, dashes);
  EXPECT_EQ(dashes[0], 2);
  EXPECT_DOUBLE_EQ(dashes[2], -0.5);
  LinePattern::GetDashes(40, 1.0, dashes);
  EXPECT_EQ(dashes[0], 0) << "beyond the table draws solid";

  zoltest::MenuRecord menus;
  UpdateLinePatternMenu();
  EXPECT_EQ(menus(190, 2).text, "&Dashed __ __ __");
  EXPECT_TRUE(menus(190, 4).enabled);
  EXPECT_EQ(menus(190, 5).text, "&unused");
  EXPECT_FALSE(menus(190, 11).enabled);

  LinePattern::Load(path + ".missing");
  EXPECT_EQ(LinePattern::Count(), 1);
  LinePattern::Free();
}
