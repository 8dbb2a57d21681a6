// The material table: loading what is sound of a damaged file, adding,
// replacing, refusing and deleting materials without changing the ids that
// solids keep, and the names a user may type.
#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "base/MaterialDB.h"
#include "testing/test_env.h"

namespace {

class MaterialTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = zoltest::MakeTempFolder("materials");
    user_ = folder + "Materials.ini";
    installed_ = folder + "Installed.ini";
    ASSERT_TRUE(zoltest::WriteFile(user_,
                                   "[_Categories]\nMetals=0\nWoods=1\nBroken=lots\nHuge=200\n"
                                   "[Metals]\nSteel=1\nAluminium=2\nCopper=3\nZero=0\nBad=x\nTwin=2\n"
                                   "[Metals.Steel]\nDensity=0.2836\n[Metals.Aluminium]\nDensity=0.0975\n"
                                   "[Woods]\nOak=1\ncopper=2\n[Woods.Oak]\nDensity=0.0271\n"
                                   "[Broken]\nLost=1\n[Huge]\nLost2=1\n"));
    ASSERT_TRUE(zoltest::WriteFile(installed_, "[_Categories]\nMetals=0\n[Metals]\nSteel=1\n"));
  }
  std::string Value(const char* section, const char* key) const {
    const IniFile file(user_, false);
    return file.GetString(section, key);
  }
  MaterialFileResult Add(const char* category, const char* name, double density, bool replace = false) {
    return AddMaterialToFile(user_, installed_, category, name, density, replace);
  }

  std::string user_, installed_;
};

TEST_F(MaterialTableTest, LoadingKeepsTheSoundEntriesOfADamagedFile) {
  zolMaterialDB table(user_);
  // Steel, Aluminium, Copper and Oak; the rest has no usable number, repeats
  // an id (Twin) or a name of another category (copper), or has a category
  // number beyond what an id holds.
  ASSERT_EQ(table.Count(), 4);
  struct Case {
    const char* label;
    std::int16_t id;
    double density;
  } const cases[] = {{"[Metals] Steel", 1, 0.2836}, {"ALUMINIUM", 2, 0.0975}, {"Copper", 3, 0.0},
                     {"[Anything] oak", 257, 0.0271}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const MaterialRecord* record = table.FindByName(c.label);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetId(), c.id);
    EXPECT_DOUBLE_EQ(record->GetDensity(), c.density);
    EXPECT_EQ(table.FindById(c.id), record);
  }
  EXPECT_EQ(table.FindByName("[Woods] Oak")->GetLabel(1), "[Woods] Oak");
  EXPECT_EQ(table.FindByName("Zero"), nullptr);
  EXPECT_EQ(table.FindById(-1), nullptr);
  int n = 0;
  for (const MaterialRecord* r = table.First(); r; r = table.Next()) ++n;
  EXPECT_EQ(n, 4);
}

TEST_F(MaterialTableTest, AddReplaceRefuseAndDeleteKeepEveryOtherId) {
  // A new category takes the largest usable number plus one.
  MaterialFileResult pine = Add("Softwoods", "Pine", 0.0181);
  EXPECT_EQ(pine.outcome, MaterialFileOutcome::kAdded);
  EXPECT_EQ(pine.id, 2 * 256 + 1) << "the category numbered 200 cannot be followed";
  EXPECT_EQ(Value("_Categories", "Softwoods"), "2");
  EXPECT_EQ(Value("Softwoods", "Pine"), "1");
  EXPECT_EQ(Value("Softwoods.Pine", "Density").substr(0, 6), "0.0181");

  struct Refusal {
    const char* category;
    const char* name;
    MaterialFileOutcome outcome;
  } const refusals[] = {
      {"Metals", "Steel", MaterialFileOutcome::kSystem},
      {"Woods", "aluminium", MaterialFileOutcome::kNameElsewhere},
      {"Metals", "Aluminium", MaterialFileOutcome::kExists},
      {"Bad=Name", "X", MaterialFileOutcome::kBadName},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Add(r.category, r.name, 0.1).outcome, r.outcome);
  }
  EXPECT_EQ(Value("Metals.Aluminium", "Density"), "0.0975") << "refusals change nothing";

  const MaterialFileResult replaced = Add("Metals", "Aluminium", 0.1, true);
  EXPECT_EQ(replaced.outcome, MaterialFileOutcome::kReplaced);
  EXPECT_EQ(replaced.id, 2);

  // Deleting Steel leaves the others their numbers; a new metal takes the
  // largest plus one.
  zolMaterialDB table(user_);
  ASSERT_NE(table.FindByName("Steel"), nullptr);
  EXPECT_TRUE(DeleteMaterialFromFile(user_, *table.FindByName("Steel")));
  EXPECT_FALSE(IniFile(user_, false).HasSection("Metals.Steel"));
  EXPECT_EQ(Value("Metals", "Aluminium"), "2");
  EXPECT_EQ(Add("Metals", "Brass", 0.307).id, 4);
  // The last material of a category takes the category along.
  EXPECT_TRUE(DeleteMaterialFromFile(user_, *table.FindByName("Pine")));
  EXPECT_FALSE(IniFile(user_, false).HasSection("Softwoods"));
  EXPECT_FALSE(IniFile(user_, false).HasSection("Softwoods.Pine"));
  EXPECT_EQ(Value("_Categories", "Softwoods"), "");
  EXPECT_EQ(Value("_Categories", "Woods"), "1");
  EXPECT_FALSE(DeleteMaterialFromFile(user_, *table.FindByName("Pine"))) << "no longer in the file";

  table.Load(user_);
  EXPECT_EQ(table.FindByName("Aluminium")->GetId(), 2);
  EXPECT_DOUBLE_EQ(table.FindByName("Aluminium")->GetDensity(), 0.1);
  EXPECT_EQ(table.FindByName("Brass")->GetId(), 4);
  EXPECT_EQ(table.FindByName("Copper")->GetId(), 3);
  EXPECT_EQ(table.FindByName("Oak")->GetId(), 257);
  EXPECT_EQ(table.FindByName("Steel"), nullptr);
  EXPECT_EQ(table.FindByName("Pine"), nullptr);
}

TEST_F(MaterialTableTest, NumbersRunOutAtTheLimitsOfAnId) {
  std::string text = "[_Categories]\nFull=127\n[Full]\n";
  for (int i = 1; i <= 255; ++i) text += "M" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  ASSERT_TRUE(zoltest::WriteFile(user_, text));
  EXPECT_EQ(Add("Full", "More", 1).outcome, MaterialFileOutcome::kNoMaterialNumber);
  EXPECT_EQ(Add("Other", "More", 1).outcome, MaterialFileOutcome::kNoCategoryNumber);
  EXPECT_EQ(zolMaterialDB(user_).Count(), 255);
}

TEST_F(MaterialTableTest, ALargeOrRaggedFileLoadsBounded) {
  std::string text = "[_Categories]\n";
  for (int i = 0; i < 10000; ++i) text += "C" + std::to_string(i) + "=" + std::to_string(i % 300) + "\n";
  text += "[C1]\n" + std::string(5000, 'n') + "=1\nDup=2\nDup2=2\n[C2]\ndup=1\n";
  ASSERT_TRUE(zoltest::WriteFile(user_, text));
  zolMaterialDB table(user_);
  // The long name is cut to 63 bytes; Dup2 repeats an id, "dup" a name.
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.At(0)->GetName(), std::string(63, 'n'));
  EXPECT_EQ(table.FindByName("dup")->GetId(), 258);
}

TEST(MaterialNames, TypedNamesThatTheFileCannotHoldAreRefused) {
  struct Case {
    const char* text;
    std::size_t limit;
    MaterialNameFault fault;
  } const cases[] = {
      {"Steel", 63, MaterialNameFault::kNone},          {"Stainless Steel", 63, MaterialNameFault::kNone},
      {"", 63, MaterialNameFault::kEmpty},              {"   ", 63, MaterialNameFault::kEmpty},
      {"[Metals", 63, MaterialNameFault::kBadCharacter}, {"a]b", 63, MaterialNameFault::kBadCharacter},
      {"a=b", 63, MaterialNameFault::kBadCharacter},    {"a;b", 63, MaterialNameFault::kBadCharacter},
      {"a\nb", 63, MaterialNameFault::kBadCharacter},   {" lead", 63, MaterialNameFault::kBadCharacter},
      {"0123456789012345678901234567890", 31, MaterialNameFault::kNone},
      {"01234567890123456789012345678901", 31, MaterialNameFault::kTooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckMaterialName(c.text, c.limit), c.fault) << c.text;
}

}  // namespace
