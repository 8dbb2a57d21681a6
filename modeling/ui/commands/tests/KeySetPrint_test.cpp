// The printed shortcut list: how rows fall onto columns and pages, and the
// pages a print into a PDF file really has.
#include <regex>
#include <string>

#include "plat/print.h"
#include "plat/test.h"
#include "testing/test_env.h"
#include "ui/commands/KeySetPrint.h"
#include "ui/commands/tests/KeySetFixture.h"

namespace {

int CountPages(const std::string& pdf) {
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(ShortcutListLayout, ColumnsLinesAndPagesNeverDivideByZero) {
  const struct {
    int width, height, columnWidth, lineHeight, rows;
    int columns, lines, pages;
  } cases[] = {
      {1000, 4300, 1000, 100, 85, 1, 40, 3},  // one column of 40 lines
      {2500, 4300, 1000, 100, 85, 2, 40, 2},
      {1000, 4300, 1000, 100, 80, 1, 40, 2},
      {1000, 4300, 1000, 100, 0, 1, 40, 1},   // no rows: the header page
      {500, 4300, 1000, 100, 5, 1, 40, 1},    // a name wider than the page
      {1000, 4300, 0, 100, 5, 1, 40, 1},
      {1000, 250, 100, 100, 5, 10, 1, 1},     // fewer lines than the header takes
      {1000, 4300, 100, 0, 5, 10, 1, 1},
      {0, 0, 0, 0, 3, 1, 1, 3},
  };
  for (const auto& c : cases) {
    const ShortcutListLayout layout = LayOutShortcutList(c.width, c.height, c.columnWidth, c.lineHeight, c.rows);
    EXPECT_EQ(layout.columns, c.columns) << c.width << " " << c.columnWidth;
    EXPECT_EQ(layout.lines, c.lines) << c.height << " " << c.lineHeight;
    EXPECT_EQ(layout.pages, c.pages) << c.rows;
  }
}

class KeySetPrintTest : public KeySetFixture {
 protected:
  void SetUp() override {
    KeySetFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    saved = plat::CurrentPrintSettings();
    pdf = zoltest::MakeTempFolder("keyprint") + "keys.pdf";
    plat::CurrentPrintSettings() = plat::PrintSettings{};
    plat::CurrentPrintSettings().outputFile = pdf;
    plat::CurrentPrintSettings().resolution = 72;
  }
  void TearDown() override {
    plat::CurrentPrintSettings() = saved;
    KeySetFixture::TearDown();
  }
  void KeysOnFirst(int rows) {
    for (short i = 0; i < gKeySet->Count; ++i)
      gKeySet->Commands[static_cast<std::size_t>(i)].Key = i < rows ? static_cast<std::uint8_t>('A' + i % 26) : 0;
  }
  plat::PrintSettings saved;
  std::string pdf;
};

// Rows left out of a keys-only print start no page, even after a full column.
TEST_F(KeySetPrintTest, OnlyAPrintedRowStartsAPage) {
  ShortcutListLayout layout;
  layout.columns = 1;
  layout.lines = 2;
  layout.pages = 2;
  KeysOnFirst(4);
  const std::vector<ShortcutPlace> places = PlaceShortcutRows(*gKeySet, false, layout);
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places.back().page, layout.pages) << "never a page past the count";
  const std::vector<ShortcutPlace> every = PlaceShortcutRows(*gKeySet, true, layout);
  EXPECT_EQ(every.size(), static_cast<std::size_t>(gKeySet->Count));
  EXPECT_EQ(every[2].page, 2);
  EXPECT_EQ(every[2].line, 0);
}

TEST_F(KeySetPrintTest, PagesOfAPrintIntoAFile) {
  const struct {
    bool all;
    int keyed;
    int pages;  // 0: more than one
  } cases[] = {{false, 0, 1}, {false, 3, 1}, {true, 0, 0}};
  // One name as long as a name can be leaves room for one column a page.
  CopyKeyText(gKeySet->Commands[0].Name, kKeyNameBytes, std::string(59, 'W').c_str());
  for (const auto& c : cases) {
    KeysOnFirst(c.keyed);
    int pages = -1;
    ASSERT_TRUE(PrintKeySet(c.all, &pages)) << c.all << " " << c.keyed;
    if (c.pages)
      EXPECT_EQ(pages, c.pages) << c.all << " " << c.keyed;
    else
      EXPECT_GT(pages, 1) << "all " << gKeySet->Count << " rows";
    EXPECT_EQ(CountPages(zoltest::ReadFile(pdf)), pages) << c.all << " " << c.keyed;
  }
}

TEST_F(KeySetPrintTest, NoPrinterNoPrint) {
  plat::CurrentPrintSettings().outputFile = "/nonexistent-folder/keys.pdf";
  int pages = -1;
  EXPECT_FALSE(PrintKeySet(true, &pages));
  EXPECT_EQ(pages, 0);
  KeySet* kept = gKeySet;
  gKeySet = nullptr;
  EXPECT_FALSE(PrintKeySet(true));
  gKeySet = kept;
}

}  // namespace
