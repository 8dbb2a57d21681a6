/*
 * Builds DimStdDefs lists from a system and a user ini file and checks which standards result,
 * found by name, code or index. A user standard is made from the style of code 3, enters a list
 * through AddUser and reaches the user file through SaveAt or SaveEntry, so a second list on the
 * same paths can read it back. The tests that read or write decimal numbers through files of their
 * own mostly run once per locale, because a value such as 0.125 must keep its point whatever the
 * locale's decimal sign. The last two tests turn on DimStdDefs::Current: with no list alive a
 * dimension takes the built-in values, and a living list supplies a user standard's name to a
 * record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
#include "testing/test_env.h"
#include "test_paths.h"

namespace {

// Writes both files before a list is built on the paths. A user text left out gives an empty user
// file, not an absent one. The struct holds paths alone, so the files outlast it and a second list
// can be built on them.
struct Files {
  DimStdFiles paths;
  explicit Files(const std::string& system, const std::string& user = std::string()) {
    const std::string folder = zoltest::MakeTempFolder("dimstd");
    paths.System = folder + "SysDimen.ini";
    paths.User = folder + "StdDimen.ini";
    zoltest::WriteFile(paths.System, system);
    zoltest::WriteFile(paths.User, user);
  }
};

// Starts from a complete built-in style, so that a test changes just the fields it is about, and
// replaces the name that came with it.
DimStdEntry UserEntry(const std::string& name) {
  DimStdEntry entry;
  InitStdStyle(entry.Style, 3);
  entry.Editable = 1;
  // string::copy writes no terminating zero, so the old name has to be cleared first; otherwise
  // its tail would follow a shorter new name.
  entry.Style.StandardName.fill('\0');
  // Stopping at kNameSize - 1 leaves the last byte zero, so the name stays terminated even when it
  // is cut.
  name.copy(entry.Style.StandardName.data(), std::min(name.size(), DimStyle::kNameSize - 1));
  return entry;
}

TEST(DimStdDefs, MissingSectionsKeepTheBuiltInValuesAndStaleKeysGo) {
  for (const std::string& locale : zoltest::TestLocales()) {
    zoltest::LocaleScope scope(locale);
    SCOPED_TRACE(locale);
    Files files("[Index]\nISO=dbg\nGhost=dbg\nShop=dbg\n"
                "[ISO]\nTextOffset=0.125\nArrowType=Frame Circle\nTextPlacement=under\n"
                "[Shop]\nEditable=TRUE\nArrowLength=0.5\n");
    DimStdDefs list(files.paths);
    // The nine built-in standards plus Shop. ISO changes the built-in entry of that name instead
    // of adding one, and Ghost adds nothing because the index lists it but no section follows.
    ASSERT_EQ(list.Count(), 10);
    DimStyle din;
    InitStdStyle(din, 2);
    const DimStdEntry* read = list.FindByName("din");
    ASSERT_NE(read, nullptr);
    // The file has no DIN section, so the entry must equal what InitStdStyle gives for code 2. The
    // lookup also shows that case does not matter in names.
    EXPECT_TRUE(StdStylesMatch(read->Style, din));
    EXPECT_DOUBLE_EQ(read->Style.ArrowLength, 0.25);
    EXPECT_EQ(read->Editable, 0);
    // Code 3 is ISO: its three keys replace the built-in values, and the two names are turned into
    // their numeric codes.
    const DimStdEntry* iso = list.FindByCode(3);
    EXPECT_DOUBLE_EQ(iso->Style.TextOffset, 0.125);
    EXPECT_EQ(iso->Style.ArrowType, 8);
    EXPECT_EQ(iso->Style.TextPlacement, 4);
    EXPECT_EQ(list.FindByName("Ghost"), nullptr);
    int index = -1;
    const DimStdEntry* shop = list.FindByName("SHOP", &index);
    ASSERT_NE(shop, nullptr);
    // Codes above the built-in range go to added standards, so the first one gets 10 and the next
    // free code is 11.
    EXPECT_EQ(shop->Code(), 10);
    EXPECT_DOUBLE_EQ(shop->Style.ArrowLength, 0.5);
    EXPECT_FALSE(list.IsUserStandard(index)) << "the system file's standards are never editable";
    EXPECT_EQ(list.NextFreeCode(), 11);
  }
}

TEST(DimStdDefs, TheShippedFileHoldsTheBuiltInValues) {
  // The user path stays at its default, so the list comes from the shipped system file alone.
  DimStdFiles files;
  files.System = std::string(ZOL_DATA_SOURCE_DIR) + "/Environ/SysDimen.ini";
  DimStdDefs list(files);
  ASSERT_EQ(list.Count(), DimStdDefs::kLastBuiltIn);
  for (int code = 1; code <= DimStdDefs::kLastBuiltIn; ++code) {
    SCOPED_TRACE(code);
    DimStyle built;
    InitStdStyle(built, code);
    // GetEntry takes an index from 0 while codes start at 1, so code 4 is read at index 3.
    const DimStyle& read = list.GetEntry(code - 1)->Style;
    EXPECT_EQ(read.StandardCode, code);
    EXPECT_EQ(read.ArrowType, built.ArrowType);
    EXPECT_EQ(read.TextPlacement, built.TextPlacement);
    EXPECT_EQ(read.DimLineInside, built.DimLineInside);
    EXPECT_EQ(read.DimFlags, built.DimFlags);
    // These values have passed through decimal text, so they are compared within a small
    // tolerance; the codes and flags above must be equal exactly.
    for (auto field : {&DimStyle::ExtensionOver, &DimStyle::ExtensionGap, &DimStyle::TextOffset, &DimStyle::NextOffset,
                       &DimStyle::FirstOffset, &DimStyle::ArrowLeader, &DimStyle::ArrowHeight, &DimStyle::ArrowLength,
                       &DimStyle::TolTextSizePct, &DimStyle::UpperTolerance, &DimStyle::LowerTolerance})
      EXPECT_NEAR(read.*field, built.*field, 1e-12);
    for (auto field : {&DimStyle::DimLeadingZeros, &DimStyle::DimTrailingZeros, &DimStyle::TolLeadingZeros,
                       &DimStyle::TolTrailingZeros})
      EXPECT_EQ(read.*field, built.*field);
  }
  EXPECT_EQ(list.NextFreeCode(), 10);
}

TEST(DimStdDefs, UserStandardIsSavedReadBackAppliedAndDeleted) {
  for (const std::string& locale : zoltest::TestLocales()) {
    zoltest::LocaleScope scope(locale);
    SCOPED_TRACE(locale);
    Files files("");
    DimStdEntry shop = UserEntry("Shop Floor");
    shop.Style.TextOffset = 0.1875;
    shop.Style.WitnessEnd = 0;
    shop.Style.ArrowType = 5;
    {
      // This list ends with the block, so the one built after it can know the standard just from
      // the user file.
      DimStdDefs list(files.paths);
      ASSERT_TRUE(list.AddUser(shop));
      // The list can hold a name once: a second entry of the same name would make a lookup by name
      // ambiguous.
      EXPECT_FALSE(list.AddUser(shop)) << "a name already in the list";
      int index = -1;
      ASSERT_NE(list.FindByName("shop floor", &index), nullptr);
      // SaveAt wants the position in the list, which FindByName hands back through its second
      // argument, not the standard's code.
      ASSERT_TRUE(list.SaveAt(index));
    }
    // Under a locale with a decimal comma the file must still hold a point, or it could not be
    // read back under another locale.
    EXPECT_NE(zoltest::ReadFile(files.paths.User).find("TextOffset=0.1875"), std::string::npos);
    DimStdDefs list(files.paths);
    int index = -1;
    const DimStdEntry* read = list.FindByName("Shop Floor", &index);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Code(), 10);
    EXPECT_TRUE(list.IsUserStandardCode(10));
    EXPECT_DOUBLE_EQ(read->Style.TextOffset, 0.1875);
    EXPECT_EQ(read->Style.ArrowType, 5);
    // The style began as a copy of code 3, but its changed fields keep it from matching that
    // standard, so the answer is 10.
    EXPECT_EQ(list.FindMatchingStandard(read->Style), 10);

    DimStyle style;
    InitStdStyle(style, 1);
    style.DecimalPlaces = 4;
    style.DimFlags = DimFlag::kStackedFraction;
    // A built-in standard leaves the 4 decimal places alone but clears the stacked fraction flag,
    // which belongs to the standard's own settings.
    list.ApplyStandard(style, 1, false);
    EXPECT_EQ(style.DecimalPlaces, 4);
    EXPECT_EQ(style.DimFlags & DimFlag::kStackedFraction, 0);
    list.ApplyStandard(style, 10, false);
    EXPECT_EQ(std::string(style.StandardName.data()), "Shop Floor");
    // The 3 comes from the style UserEntry started with and replaces the 4 that survived the
    // built-in standard.
    EXPECT_EQ(style.DecimalPlaces, 3) << "a user standard brings its decimal places";
    EXPECT_EQ(style.WitnessEnd, 0);

    ASSERT_TRUE(list.DeleteByCode(10));
    EXPECT_EQ(list.FindByName("Shop Floor"), nullptr);
    // The name may not remain anywhere in the file, so deletion has to remove the index line as
    // well as the section.
    const std::string text = zoltest::ReadFile(files.paths.User);
    EXPECT_EQ(text.find("Shop Floor"), std::string::npos) << text;
  }
}

TEST(DimStdDefs, NamesThatCannotBeSectionsOrKeysAreRefused) {
  struct Case {
    std::string name;
    // The two results differ on purpose: section is whether SaveEntry accepts the name, added is
    // whether AddUser does, which also needs a name not yet in the list.
    bool section, added;
  };
  // The limit is 32 characters, and a longer name is refused rather than shortened. Brackets,
  // equal signs, semicolons and line breaks have a meaning of their own in an ini file, so a name
  // with one of them could not be read back as written.
  const Case cases[] = {
      {"Shop", true, true},           {std::string(32, 'a'), true, true}, {std::string(33, 'a'), false, false},
      {"", false, false},             {"Left]Right", false, false},       {"Key=Value", false, false},
      {"Note;Comment", false, false}, {"Two\nLines", false, false},       {"Two\rLines", false, false},
      {"ansi", true, false},  // the name of a built-in standard
  };
  Files files("");
  DimStdDefs list(files.paths);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DimStdEntry entry = UserEntry(c.name);
    const int count = list.Count();
    EXPECT_EQ(list.AddUser(entry), c.added);
    // A refused entry must leave the list at its old length.
    EXPECT_EQ(list.Count(), count + (c.added ? 1 : 0));
    EXPECT_EQ(list.SaveEntry(entry), c.section);
  }
  // This piece of text could come from nowhere but the refused name Left]Right.
  EXPECT_EQ(zoltest::ReadFile(files.paths.User).find("]R"), std::string::npos);
}

TEST(DimStdDefs, BuiltInCodesSetTheirFlagsAndMatchOnTheirOwnFields) {
  DimStyle stacked, fraction, ansi;
  InitStdStyle(stacked, 8);
  InitStdStyle(fraction, 9);
  InitStdStyle(ansi, 1);
  EXPECT_EQ(stacked.DimFlags, DimFlag::kStackedFraction);
  EXPECT_EQ(stacked.ToleranceType, 1);
  EXPECT_EQ(fraction.DimFlags, DimFlag::kFraction);
  EXPECT_EQ(fraction.ToleranceType, 9);
  DimStyle other = ansi;
  other.FirstOffset += 1;
  // FirstOffset takes no part in the comparison for this standard, so even a whole unit is
  // ignored, while 0.001 in TextOffset is enough to break the match.
  EXPECT_TRUE(StdStylesMatch(ansi, other));
  other.TextOffset += 0.001;
  EXPECT_FALSE(StdStylesMatch(ansi, other));
  // The rest of the test relies on no list being current, so lists from earlier tests must have
  // withdrawn themselves when they ended.
  ASSERT_EQ(DimStdDefs::Current(), nullptr);
  DimenClass dimension;
  dimension.Style.DecimalPlaces = 4;
  dimension.Style.FontHeight = 0.5;
  // Without a list the built-in values of code 2 apply; the decimal places and the font height set
  // before are not part of them and stay.
  dimension.ApplyStandard(2);
  EXPECT_EQ(dimension.Style.StandardCode, 2);
  EXPECT_DOUBLE_EQ(dimension.Style.ArrowLength, 0.25);
  EXPECT_EQ(dimension.Style.DecimalPlaces, 4);
  EXPECT_DOUBLE_EQ(dimension.Style.FontHeight, 0.5);
  EXPECT_EQ(TextPlacementFromName("BREAK IN"), 2);
  // An unknown placement name gives 0, while a known one is found whatever its case.
  EXPECT_EQ(TextPlacementFromName("Sideways"), 0);
}

TEST(DimStdDefs, RecordsKeepTheNameOfAUserStandard) {
  Files files("", "[Index]\nShop=dbg\n[Shop]\nTextOffset=0.2\n");
  DimStdDefs list(files.paths);
  // Building a list makes it the current one, and it has to stay alive until the record is read
  // back.
  ASSERT_EQ(DimStdDefs::Current(), &list);
  DimenClass written;
  list.ApplyStandard(written.Style, 10, true);
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  // The deleter closes the temporary file on each way out, including the early return of a failed
  // ASSERT.
  File f(std::tmpfile(), &std::fclose);
  ASSERT_EQ(written.SaveData(f.get(), kModelStreamBinary, 12), kEntKeep);
  // One stream is written and then read, so the position must go back to the start in between.
  std::rewind(f.get());
  DimenClass read;
  ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
  EXPECT_EQ(std::string(read.Style.StandardName.data()), "Shop");
  EXPECT_EQ(read.Style.StandardCode, 10);
}

}  // namespace
