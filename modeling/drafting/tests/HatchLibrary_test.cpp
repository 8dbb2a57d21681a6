// The hatch-pattern library: which root is read, how damaged entries are
// left out, and the shipped file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drafting/HatchLibrary.h"
#include "testing/test_env.h"
#include "test_paths.h"

namespace {

// The library and the default pattern are globals, so both are emptied after each test; otherwise
// one test's patterns would be found by the next.
class HatchLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gHatchLibrary.Clear();
    gDefaultHatchPattern = HatchPatternDef();
  }
  // Each file gets a folder of its own: the INI engine keeps a file it read.
  static std::string Write(const std::string& text) {
    // The file name is appended directly, so the folder string has to end in a separator.
    const std::string path = zoltest::MakeTempFolder("hatchlib") + "XHatch.ini";
    EXPECT_TRUE(zoltest::WriteFile(path, text));
    return path;
  }
};

// Layer sections shared by the tests. A pattern names them in HatchLayers, so this text must be
// appended to any file whose patterns use Solid45 or Flat.
const char* kLayers = R"(
[Solid45]
LayerHeight=1
LayerRotation=45
[Flat]
LayerHeight=0.5
)";

TEST_F(HatchLibraryTest, TheFirstRootThatYieldsEntriesIsRead) {
  struct Case {
    const char* name;
    std::string text;
    std::string firstKey;
    bool firstHasPatterns;  // else a sub-list
  };
  // Each key under a root names the section that is read next. Standards lead through groups to
  // patterns, three levels, while the user roots start lower. In the last case the only standard
  // has no section and yields nothing, so the search goes on to the user hatches.
  const Case cases[] = {
      {"standards win over user hatches",
       std::string("[Standards]\nMine=My standard\n[Mine]\nG=Group\n[G]\nP=Pattern\n[P]\nHatchLayers=Solid45\n"
                   "[UserHatch]\nQ=Other\n[Q]\nHatchLayers=Flat\n") + kLayers,
       "Mine", false},
      {"user standard: groups at the root",
       std::string("[UserStandard]\nG=Group\n[G]\nP=Pattern\n[P]\nHatchLayers=Solid45\n") + kLayers, "G", false},
      {"user hatches: patterns at the root",
       std::string("[Standards]\nEmpty=Nothing\n[UserHatch]\nQ=Other\n[Q]\nHatchLayers=Flat\n") + kLayers, "Q",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(HatchLib_Load(Write(c.text)));
    // One entry also shows that the roots are not merged: in the first case the user hatch "Q" is
    // valid too but stays out.
    ASSERT_EQ(gHatchLibrary.Items.size(), 1u);
    EXPECT_EQ(gHatchLibrary.Items[0].Key, c.firstKey);
    EXPECT_EQ(gHatchLibrary.Items[0].Pattern != nullptr, c.firstHasPatterns);
  }
}

TEST_F(HatchLibraryTest, DamagedEntriesAreLeftOutAndTheRestIsRead) {
  const std::string text = std::string(R"(
[UserHatch]
Good=Good pattern
Good=Second entry with the same key
Named=Group text
NoLayers=No layers
AllBad=All layers bad
Spaced=Blanks and empty names
BadNumbers=Numbers that are not
[Good]
HatchLayers=Solid45
DefHatchScale=2,5
DefHatchRotation=30
[Named]
Name=From the pattern
HatchLayers=Flat
[NoLayers]
DefHatchScale=3
[AllBad]
HatchLayers=ZeroHeight, NoSpacing, BadSpec, Missing
[Spaced]
HatchLayers=  Solid45 ,, Flat ,
[BadNumbers]
HatchLayers=Flat
DefHatchScale=1.5x
[ZeroHeight]
LayerHeight=0
[NoSpacing]
LayerHeight=1
LineCnt=3
[BadSpec]
LayerHeight=1
PatternSpec=0.25, 0
)") + kLayers;
  ASSERT_TRUE(HatchLib_Load(Write(text)));
  const ItemList& root = gHatchLibrary;
  // Seven lines name six keys. NoLayers and AllBad have no usable layer, which leaves Good, Named,
  // Spaced and BadNumbers.
  ASSERT_EQ(root.Items.size(), 4u);
  std::size_t at = 0;
  EXPECT_FALSE(root.FindKey("NoLayers", nullptr));
  EXPECT_FALSE(root.FindKey("AllBad", nullptr));

  // Found although the file writes "Good", so keys are compared without regard to case.
  ASSERT_TRUE(root.FindKey("good", &at));
  EXPECT_EQ(at, 0u) << "a repeated key makes one entry, where the key first stands";
  const HatchPatternDef& good = *root.Items[at].Pattern;
  // The section has no Name of its own, so the pattern is called by its key and not by the text
  // "Good pattern" beside it.
  EXPECT_EQ(good.Name, "Good");
  EXPECT_DOUBLE_EQ(good.Scale, 2.5) << "a decimal comma reads in every locale";
  EXPECT_DOUBLE_EQ(good.Angle, 30);
  ASSERT_EQ(good.Layers.size(), 1u);
  EXPECT_DOUBLE_EQ(good.Layers[0].Angle, 45);

  ASSERT_TRUE(root.FindKey("Named", &at));
  // A Name inside the pattern's section wins over the text in the list.
  EXPECT_EQ(root.Items[at].DisplayText, "From the pattern");

  ASSERT_TRUE(root.FindKey("Spaced", &at));
  // Blanks round the names are trimmed and the empty names between commas are passed over, which
  // leaves Solid45 and Flat.
  EXPECT_EQ(root.Items[at].Pattern->Layers.size(), 2u);

  ASSERT_TRUE(root.FindKey("BadNumbers", &at));
  EXPECT_DOUBLE_EQ(root.Items[at].Pattern->Scale, 1.0) << "an unreadable number keeps the default";

  const ItemList* holder = nullptr;
  // The holder receives the list in which the pattern was found, here the root itself.
  const PatternItem* found = HatchLib_FindPattern(root, "SPACED", &holder);
  ASSERT_TRUE(found);
  EXPECT_EQ(holder, &root);
}

TEST_F(HatchLibraryTest, EmptyBranchesDisappearAndLoopsEndAtTheDepth) {
  // Loop leads back to its own section and can end only at the depth limit, without a pattern.
  // Hollow fails from the bottom up: its pattern has no layer, so its group is empty, and then the
  // standard is too.
  const std::string text = std::string(R"(
[Standards]
Loop=Names itself
Kept=Kept
Hollow=Only bad patterns
[Loop]
Loop=Again
[Kept]
G=Group
[G]
P=Pattern
[P]
HatchLayers=Flat
[Hollow]
H=Group
[H]
Bad=Bad
[Bad]
HatchLayers=Missing
)") + kLayers;
  ASSERT_TRUE(HatchLib_Load(Write(text)));
  ASSERT_EQ(gHatchLibrary.Items.size(), 1u);
  const PatternItem& kept = gHatchLibrary.Items[0];
  EXPECT_EQ(kept.Key, "Kept");
  ASSERT_TRUE(kept.SubList);
  EXPECT_EQ(kept.SubList->Owner, &gHatchLibrary);
  // Kept stands second in the file but first in the list, so the index must be set after the empty
  // branches are gone.
  EXPECT_EQ(kept.SubList->IndexInOwner, 0);
  const ItemList* holder = nullptr;
  ASSERT_TRUE(HatchLib_FindPattern(gHatchLibrary, "p", &holder));
  // The path is root, Kept, G, P. The holder is the list of G, and its owner is therefore the list
  // under Kept.
  EXPECT_EQ(holder->Owner, kept.SubList.get());
}

TEST_F(HatchLibraryTest, MissingFileLeavesTheLibraryEmptyAndTheDefaultUnnamed) {
  EXPECT_FALSE(HatchLib_Load("/nonexistent/folder/XHatch.ini"));
  EXPECT_TRUE(gHatchLibrary.Items.empty());
  // A missing name and a missing file together must leave the default without a name, which
  // callers can test.
  HatchLib_EnsureDefault(nullptr, "/nonexistent/folder/XHatch.ini");
  EXPECT_FALSE(gDefaultHatchPattern.HasName());
}

TEST_F(HatchLibraryTest, TheShippedFileGivesThreeLevelsAndTheDefaultPattern) {
  const std::filesystem::path shipped = std::filesystem::path(ZOL_DATA_SOURCE_DIR) / "Environ" / "XHatch.ini";
  ASSERT_TRUE(std::filesystem::exists(shipped));
  ASSERT_TRUE(HatchLib_Load(shipped.string()));
  int patterns = 0;
  for (const PatternItem& standard : gHatchLibrary.Items) {
    // Asserted before the sub-list is read, since an entry with a pattern of its own has none.
    ASSERT_TRUE(standard.SubList) << standard.Key;
    for (const PatternItem& group : standard.SubList->Items) {
      ASSERT_TRUE(group.SubList) << group.Key;
      for (const PatternItem& pattern : group.SubList->Items) {
        ASSERT_TRUE(pattern.Pattern) << pattern.Key;
        EXPECT_FALSE(pattern.Pattern->Layers.empty());
        ++patterns;
      }
    }
  }
  // A lower bound, so patterns can be added to the shipped file without touching the test.
  EXPECT_GE(patterns, 10);
  // An unknown name falls back to the built-in choice, which has to exist in the shipped file.
  HatchLib_EnsureDefault("NoSuchPattern", shipped.string());
  EXPECT_EQ(gDefaultHatchPattern.Name, "ISOIron");
  EXPECT_DOUBLE_EQ(gDefaultHatchPattern.Scale, 0.125) << "an eighth of an inch in an inch document";
  EXPECT_FALSE(gDefaultHatchPattern.Layers.empty());
}

}  // namespace
