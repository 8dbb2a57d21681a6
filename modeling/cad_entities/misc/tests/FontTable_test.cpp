#include "cad_entities/misc/FontTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(FontTable, OutlineFamiliesFirstThenByName) {
  const auto skipped = FontTable::Build({{"Zeta", true}, {"Alpha", false}, {"Beta", true}, {"Zeta", true}});
  ASSERT_EQ(FontTable::Count(), 5);
  EXPECT_EQ(skipped, std::vector<std::string>{"Zeta"});
  const char* order[] = {"MS Sans Serif", "Plotter", "Beta", "Zeta", "Alpha"};
  const short ids[] = {0, 32000, 2, 3, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(FontTable::At(i)->face, order[i]);
    EXPECT_EQ(FontTable::At(i)->id, ids[i]);
  }
  EXPECT_EQ(FontTable::FindIndex("Nowhere"), 0);
  EXPECT_EQ(FontTable::FindIndex("Alpha"), 4);
  EXPECT_EQ(FontTable::DefaultIndex(), 0);  // no Arial here
  FontTable::Clear();
}

TEST(FontTable, TheSystemsSansSerifGivesTheFirstEntryItsId) {
  FontTable::Build({{"Arial", true}, {"MS Sans Serif", false}});
  EXPECT_EQ(FontTable::At(0)->id, 3);
  EXPECT_EQ(FontTable::FindIndex(nullptr), 2);
  EXPECT_EQ(FontTable::NameOfId(3), "MS Sans Serif");
  EXPECT_EQ(FontTable::IdOfName("Arial"), 2);
  FontTable::Clear();
}

}  // namespace

namespace {

class FontLookups : public ::testing::Test {
 protected:
  void SetUp() override {
    FontTable::Build({{"Arial", true}, {"Courier New", true}, {"MS Sans Serif", false}, {"Plotter", false}});
    path_ = ::testing::TempDir() + "font-substitutes";
    FontTable::SetSubstitutionFile(path_);
  }
  void TearDown() override {
    FontTable::SetSubstitutionFile({});
    std::remove(path_.c_str());
    FontTable::Clear();
  }
  void Substitutes(const char* lines) {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(lines, f);
    std::fclose(f);
    FontTable::SetSubstitutionFile(path_);
  }
  std::string path_;
};

TEST_F(FontLookups, GetAndFindByNameKeepToTheirRanges) {
  for (int index : {-1, FontTable::Count(), 1000}) {
    EXPECT_EQ(FontTable::Get(index).face, "") << index;
    EXPECT_EQ(FontTable::Get(index).id, 0) << index;
  }
  EXPECT_EQ(FontTable::Get(1).face, "Plotter");
  ASSERT_NE(FontTable::FindByName("Plotter", false), nullptr);
  EXPECT_EQ(FontTable::FindByName("Plotter", false)->id, 5) << "the system's family, not the stroke font";
  EXPECT_EQ(FontTable::FindByName("Plotter", true)->id, 32000);
  EXPECT_EQ(FontTable::FindByName("MS Sans Serif", false), FontTable::At(FontTable::At(0)->id));
  EXPECT_EQ(FontTable::FindByName("MS Sans Serif", true), FontTable::At(0));
  EXPECT_EQ(FontTable::FindByName("arial", true), nullptr) << "case matters";
}

TEST_F(FontLookups, NamesAreCutAt79BytesOnACharacterBoundary) {
  const std::string ascii(85, 'a');
  std::string wide(78, 'b');
  wide += "\xC3\xA9\xC3\xA9";  // 'é' twice: the first one straddles byte 79
  FontTable::Add(ascii, 40, 1, 0);
  FontTable::Add(wide, 41, 1, 0);
  EXPECT_EQ(FontTable::NameOfId(40), ascii.substr(0, 79));
  EXPECT_EQ(FontTable::NameOfId(41), std::string(78, 'b'));
}

TEST_F(FontLookups, IdsAndNamesFromTheSecondEntryOn) {
  FontTable::Add("<OOutline Face", 50, 1, 0);
  const short arial = FontTable::FindIndex("Arial");
  const short sans = FontTable::At(0)->id;
  const struct {
    short id;
    const char* name;
    short trueType;
  } cases[] = {{arial, "Arial", 1}, {32000, "Plotter", 0}, {sans, "MS Sans Serif", 0},
               {50, "Outline Face", 1}, {999, "UNDEFINED", 0}, {-1, "UNDEFINED", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(FontTable::NameOfId(c.id), c.name) << c.id;
    EXPECT_EQ(FontTable::IsTrueType(c.id), c.trueType) << c.id;
    EXPECT_EQ(FontTable::IdOfName(c.name) == c.id, std::string(c.name) != "UNDEFINED") << c.name;
  }
}

TEST_F(FontLookups, AMissingFaceGoesThroughTheSubstitutesThenArial) {
  // Without a system "MS Sans Serif" the first entry's id is 0.
  FontTable::Build({{"Arial", true}, {"Courier New", true}});
  Substitutes("no comma here\nGone,Also Gone\nGone,Courier New\nHelv,Nowhere\r\nHelv,Arial\nLost,Nowhere\n");
  const short arial = FontTable::FindIndex("Arial");
  const short courier = FontTable::FindIndex("Courier New");
  const struct {
    const char* name;
    short id;
  } cases[] = {{"Gone", courier}, {"Helv", arial}, {"Lost", arial}, {"Never Listed", arial}, {"", arial}};
  for (const auto& c : cases) {
    EXPECT_EQ(FontTable::IdOfName(c.name), c.id) << c.name;
    EXPECT_EQ(FontTable::IdOfName(c.name), c.id) << c.name << ", asked again";
  }
  FontTable::Build({{"Courier New", true}});
  EXPECT_EQ(FontTable::IdOfName("Lost"), 0) << "without Arial: the first entry's id";
  EXPECT_EQ(GetDefaultFontIndex(), 0);
  // With one, a substitute the table lacks gives its id and ends the search.
  FontTable::Build({{"Arial", true}, {"MS Sans Serif", false}});
  EXPECT_EQ(FontTable::IdOfName("Gone"), FontTable::At(0)->id);
  EXPECT_NE(FontTable::At(0)->id, 0);
}

}  // namespace
