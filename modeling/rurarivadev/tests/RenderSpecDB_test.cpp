// Libraries of render specifications: reading a kind's folder, the sort
// orders, the "<None>" rules, duplicates, categories and target flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/ProgressReport.h"
#include "render_library_fixture.h"
#include "rurarivadev/zolRenderSpecDB.h"
#include "testing/log_capture.h"

namespace {

using rendertest::Bmp;
using rendertest::SpecText;

std::vector<std::string> Items(const zolRenderSpecDB& library) {
  std::vector<std::string> items;
  for (int i = 0; i < library.Count(); ++i) items.push_back(library.GetSpec(i)->FormatName(1, nullptr, 0, "|"));
  return items;
}

std::vector<std::string> Categories(zolRenderSpecDB& library) {
  std::vector<std::string> out;
  int position = 0;
  for (const char* c = library.FirstCategory(nullptr, 0, &position); c; c = library.NextCategory(nullptr, 0, &position))
    out.push_back(c);
  return out;
}

int gSpins = 0;

class RenderSpecDBTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    gSpins = 0;
    SetProgressHooks({[](std::int16_t kind, const char*, std::int32_t, std::int32_t, std::int32_t) {
      if (kind == kProgressBusyCursor) ++gSpins;
    }});
  }
  void TearDown() override {
    SetProgressHooks({});
    RenderLibraryFixture::TearDown();
  }

  // The fixture folder of a kind: valid items out of order, an invalid one,
  // duplicates up to case, both "<None>" pairs, a read-me, a bitmap, an
  // empty file, a folder and a file too large for a specification.
  void FillFolder(const std::string& kind, const std::string& section) {
    const std::string folder = Library(kind);
    Write(folder + "b.spec", SpecText(section, "stone", "Slate"));
    Write(folder + "c.spec", SpecText(section, "Stone", "granite"));
    Write(folder + "d.spec", SpecText(section, "Stone", "Granite"));
    Write(folder + "e.spec", SpecText(section, "Metal", "Gold"));
    Write(folder + "f.spec", SpecText(section, "METAL", "gold", "[Preview]\r\nImgAllowed=FALSE\r\n"));
    Write(folder + "g.spec", SpecText(section, "<None>", "<None>"));
    Write(folder + "h.spec", SpecText(section, "<None>", "Loose"));
    Write(folder + "i.spec", "[" + section + "]\r\nCategory=Metal\r\n");
    Write(folder + "a.spec", SpecText(section, "Metal", "Zinc"));
    Write(folder + "readme.txt", "Put your own items here.\r\n");
    Write(folder + "empty.spec", "");
    Write(folder + "twk.bmp", Bmp(64, 64, 9, 9, 9));
    std::filesystem::create_directories(folder + "dir.spec");
    std::string huge = SpecText(section, "Huge", "One");
    huge.append(static_cast<std::size_t>(kSpecLargestFile), ' ');
    Write(folder + "z.spec", huge);
  }
};

TEST_F(RenderSpecDBTest, ReadSortsByteByByteAndReportsWhatItSkips) {
  FillFolder("Backgrounds", "Info");
  zoltest::LogCapture log;
  zolBackgroundSpecDB library(0);
  ASSERT_EQ(library.Read(1), 1);
  EXPECT_EQ(Items(library),
            (std::vector<std::string>{"<None>", "Metal|Gold", "Metal|Zinc", "Stone|granite", "stone|Slate"}));
  // "stone" (b.spec) came before "Stone" (c.spec): one category, as it came first.
  EXPECT_EQ(Categories(library), (std::vector<std::string>{"Metal", "stone"}));
  // Entries come in their name order: e.spec before f.spec, c.spec before d.spec.
  EXPECT_TRUE(log.Contains("Skipped Duplicate Material (METAL.gold)"));
  EXPECT_TRUE(log.Contains("Skipped Duplicate Material (Stone.Granite)"));
  EXPECT_TRUE(log.Contains(Library("Backgrounds") + "f.spec"));
  EXPECT_EQ(library.FindSpec("metal", "GOLD")->IsImgAllowed(), 1) << "the first one stays";
  for (const char* skipped : {"i.spec", "readme.txt", "empty.spec", "twk.bmp", "z.spec"})
    EXPECT_TRUE(log.Contains(Library("Backgrounds") + skipped)) << skipped;
  EXPECT_TRUE(log.Contains("Invalid TWM file"));
  EXPECT_EQ(library.FindSpec("<None>", "Loose"), nullptr) << "category <None> with another name is dropped";
  ASSERT_NE(library.FindSpec("<none>", "<NONE>"), nullptr);
  EXPECT_GE(gSpins, 11) << "the busy cursor turns once per entry";
  EXPECT_FALSE(std::filesystem::exists(Library("Backgrounds") + "dir.spec/twk"));

  // Read again without clearing: every item is a duplicate now but the
  // loose "<None>" one, which is added and dropped again.
  log.Clear();
  library.Read(0);
  EXPECT_EQ(library.Count(), 5);
  EXPECT_TRUE(log.Contains("Skipped Duplicate Material (Metal.Zinc)"));
  // Files changed and added since are read as they are now.
  Write(Library("Backgrounds") + "a.spec", SpecText("Info", "Metal", "Tin"));
  Write(UserLibrary("Backgrounds") + "new.spec", SpecText("Info", "Metal", "Iron"));
  EXPECT_EQ(library.Read(1), 1);
  EXPECT_NE(library.FindSpec("Metal", "Tin"), nullptr);
  EXPECT_NE(library.FindSpec("Metal", "Iron"), nullptr);
  EXPECT_EQ(library.FindSpec("Metal", "Zinc"), nullptr);
}

TEST_F(RenderSpecDBTest, EveryKindKeepsTheSameItemsOfItsFixtureFolder) {
  struct Case {
    std::unique_ptr<zolRenderSpecDB> (*make)();
    const char* folder;
    const char* section;
  };
  const Case cases[] = {
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolRenderMaterialDB(1)); }, "Materials", "Material"},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolForegroundSpecDB(1)); }, "Foregrounds", "Info"},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolDecalSpecDB(1)); }, "Decals", "Info"},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolEnvMapSpecDB(1)); }, "EnvMaps", "Info"},
      {[] { return std::make_unique<zolRenderSpecDB>(16, kPostEffectsLibrary, kPostEffectsTargets, 1); }, "Posts",
       "Info"},
  };
  for (const Case& c : cases) {
    FillFolder(c.folder, c.section);
    zoltest::LogCapture log;
    const std::unique_ptr<zolRenderSpecDB> library = c.make();
    EXPECT_EQ(Items(*library),
              (std::vector<std::string>{"<None>", "Metal|Gold", "Metal|Zinc", "Stone|granite", "stone|Slate"}))
        << c.folder;
    EXPECT_EQ(Categories(*library), (std::vector<std::string>{"Metal", "stone"})) << c.folder;
    EXPECT_TRUE(log.Contains("Skipped Duplicate Material (METAL.gold)")) << c.folder;
    EXPECT_TRUE(log.Contains(Library(c.folder) + "readme.txt")) << c.folder;
  }
}

TEST_F(RenderSpecDBTest, EachKindReadsItsOwnFolderAndSection) {
  struct Case {
    std::unique_ptr<zolRenderSpecDB> (*make)();
    const char* folder;
    const char* section;
    const char* name;
    std::int16_t folderId;
    std::uint32_t targets;
    bool allOfThree;  // HasTargetFlags(3, all)
    bool anyOfTwo;    // HasTargetFlags(2, any)
  };
  const Case cases[] = {
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolRenderMaterialDB(1)); }, "Materials", "Material",
       "Materials", 11, 3, true, true},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolBackgroundSpecDB(1)); }, "Backgrounds", "Info",
       "Backgrounds", 13, 4, false, false},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolForegroundSpecDB(1)); }, "Foregrounds", "Info",
       "Foregrounds", 14, 4, false, false},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolDecalSpecDB(1)); }, "Decals", "Info", "Decals", 15, 2, false,
       true},
      {[] { return std::unique_ptr<zolRenderSpecDB>(new zolEnvMapSpecDB(1)); }, "EnvMaps", "Info", "Environment Maps",
       30, 4, false, false},
      {[] { return std::make_unique<zolRenderSpecDB>(16, kPostEffectsLibrary, kPostEffectsTargets, 1); }, "Posts",
       "Info", "Post Effects", 16, 4, false, false},
  };
  for (const Case& c : cases) {
    Write(Library(c.folder) + "own.x", SpecText(c.section, "Own", c.folder));
    // An item with the other identity section is no item of this kind.
    Write(Library(c.folder) + "other.x",
          SpecText(std::string(c.section) == "Info" ? "Material" : "Info", "Other", "One"));
  }
  for (const Case& c : cases) {
    const std::unique_ptr<zolRenderSpecDB> library = c.make();
    EXPECT_STREQ(library->GetName(), c.name);
    EXPECT_EQ(library->GetFolderID(), c.folderId);
    EXPECT_EQ(library->GetTargetFlags(), c.targets) << c.name;
    EXPECT_EQ(library->HasTargetFlags(3, 1), c.allOfThree ? 1 : 0) << c.name;
    EXPECT_EQ(library->HasTargetFlags(2, 0), c.anyOfTwo ? 1 : 0) << c.name;
    ASSERT_EQ(Items(*library), std::vector<std::string>{std::string("Own|") + c.folder}) << c.name;
    const zolRenderSpec* item = library->GetSpec(0);
    EXPECT_STREQ(item->GetInfoSection(), c.section);
    // Post effects are items of the generic library.
    EXPECT_EQ(item->GetFolderID(), c.folderId == 16 ? RenderSpecFolder::kGeneric : c.folderId) << c.name;
  }
}

TEST_F(RenderSpecDBTest, AnEmptyOrMissingFolderGivesAnEmptyLibrary) {
  zolDecalSpecDB decals(1);
  EXPECT_EQ(decals.Count(), 0);
  EXPECT_EQ(decals.Read(1), 0);
  EXPECT_EQ(decals.FirstCategory(), nullptr);
  zolRenderSpecDB unnamed(99, nullptr, 0, 1);
  EXPECT_STREQ(unnamed.GetName(), "");
  EXPECT_EQ(unnamed.Count(), 0);
}

TEST_F(RenderSpecDBTest, InsertingKeepsTheWholeOrder) {
  zolRenderSpecDB library(16, kPostEffectsLibrary, kPostEffectsTargets, 0);
  std::mt19937 random(7);
  const char* categories[] = {"B", "a", "A", "b", "<None>", "Zed"};
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) {
    const std::string category = categories[random() % 6];
    const std::string name = "n" + std::to_string(random() % 50);
    const std::string path = Library("Posts") + "p" + std::to_string(i) + ".x";
    Write(path, SpecText("Info", category, name));
    ASSERT_EQ(library.AddSpec(new zolRenderSpec(RenderSpecFolder::kGeneric, path.c_str())), 1);
    expected.push_back(category + "|" + name);
  }
  std::vector<std::string> sorted = expected;
  // '|' sorts after every letter and digit used, so the joined texts sort as
  // category and then name do.
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    const std::size_t ia = a.find('|'), ib = b.find('|');
    const int c = a.compare(0, ia, b, 0, ib);
    return c != 0 ? c < 0 : a.substr(ia + 1) < b.substr(ib + 1);
  });
  std::vector<std::string> items;
  for (int i = 0; i < library.Count(); ++i) {
    const zolRenderSpec* spec = library.GetSpec(i);
    items.push_back(std::string(spec->GetCategory()) + "|" + spec->NameText());
  }
  EXPECT_EQ(items, sorted);
  EXPECT_EQ(library.AddSpec(nullptr), 0);
}

TEST_F(RenderSpecDBTest, CategoriesKeepTheFirstTextAndGoWithTheirLastItem) {
  const std::string folder = Library("Decals");
  Write(folder + "1.twd", SpecText("Info", "Logo", "Star"));
  Write(folder + "2.twd", SpecText("Info", "LOGO", "Moon"));
  Write(folder + "3.twd", SpecText("Info", "Arrow", "Left"));
  zolDecalSpecDB library(1);
  EXPECT_EQ(Categories(library), (std::vector<std::string>{"Arrow", "Logo"}));
  EXPECT_EQ(library.AddCategory("logo"), 0);
  EXPECT_EQ(library.AddCategory(nullptr), 0);
  EXPECT_EQ(library.HasCategory("aRRow"), 1);

  // The library's own position and a caller's one run apart.
  char buffer[8];
  EXPECT_STREQ(library.FirstCategory(buffer, sizeof buffer), "Arrow");
  int mine = 0;
  EXPECT_STREQ(library.FirstCategory(nullptr, 0, &mine), "Arrow");
  EXPECT_STREQ(library.NextCategory(nullptr, 0, &mine), "Logo");
  EXPECT_EQ(library.NextCategory(nullptr, 0, &mine), nullptr);
  EXPECT_EQ(library.NextCategory(nullptr, 0, &mine), nullptr) << "stays past the end";
  EXPECT_STREQ(library.NextCategory(), "Logo");
  EXPECT_STREQ(library.FirstCategory(nullptr, 0, &mine), "Arrow") << "starts again";

  zolRenderSpec* moon = library.FindSpec("logo", "moon");
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(library.RemoveSpec(moon), 1);
  EXPECT_EQ(library.HasCategory("Logo"), 1) << "Star still has it";
  delete moon;
  zolRenderSpec* star = library.FindSpec("Logo", "Star");
  EXPECT_EQ(library.RemoveSpec(star), 1);
  EXPECT_EQ(library.RemoveSpec(star), 0);
  EXPECT_EQ(Categories(library), std::vector<std::string>{"Arrow"});
  delete star;
  EXPECT_EQ(library.RemoveCategory("nothing"), 0);
  EXPECT_EQ(library.FindSpec(nullptr, "Left"), nullptr);
  int index = -1;
  ASSERT_NE(library.FindSpec("ARROW", "left", &index), nullptr);
  EXPECT_EQ(index, 0);
}

TEST_F(RenderSpecDBTest, ItemsReadTheirPreviewsFromTheKindsFolder) {
  const std::string folder = Library("Materials");
  Write(folder + "p.twm", SpecText("Material", "Plastic", "OpaqueRough"));
  Write(folder + "twk/PlasticOpaqueRough.bmp", Bmp(64, 64, 1, 2, 3));
  Write(folder + "q.twm", SpecText("Material", "Plastic", "Clear"));
  zolRenderMaterialDB library(1);
  ASSERT_EQ(library.Count(), 2);
  EXPECT_TRUE(library.FindSpec("Plastic", "OpaqueRough")->GetPreviewImage().IsValid());
  EXPECT_FALSE(library.FindSpec("Plastic", "Clear")->GetPreviewImage().IsValid());
}

}  // namespace
