// The interference results written to a log file and printed: the file's
// lines whole, a file that cannot be written, and how rows fall on pages.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "dialogs/zolInterferenceDlgDlgC.h"
#include "plat/print.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

// Rows arrive already laid out as text, one with numbers and one with a message, and the report
// must not reformat either.
const std::vector<std::string> kRows = {
    "Solid_1       Solid_2      Solid_4         1.0000 in3  (  0.5000,   0.5000,   0.5000)",
    "Solid_1             Solid_3             cannot be intersected.",
};

TEST(InterferenceReport, TheLogHoldsTitleHeadingsRuleAndEveryRowAsItIs) {
  const std::string path = zoltest::MakeTempFolder("interference") + "Interference.log";
  ASSERT_TRUE(SaveInterferenceReport(path, kRows));
  std::istringstream file(zoltest::ReadFile(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  // Four lines precede the rows: the title, a line holding one blank, the headings and the rule.
  // Two rows therefore make six lines.
  ASSERT_EQ(lines.size(), kRows.size() + 4);
  EXPECT_EQ(lines[0], LanguageText(2992));
  EXPECT_EQ(lines[1], " ");
  // The headings in their columns of 12, 12, 12, 9 and 28.
  const std::string first = LanguageText(2987);
  EXPECT_EQ(lines[2].substr(0, first.size()), first);
  // A heading shorter than its 12 columns is padded and followed by a gap of two, so the second
  // starts at 14. A longer one is not cut but pushes the next along: 15 characters put it at 17.
  EXPECT_EQ(lines[2].find(LanguageText(2988)), first.size() < 12 ? 14U : first.size() + 2);
  EXPECT_EQ(lines[3], std::string(110, '-'));
  EXPECT_EQ(lines[4], kRows[0]);
  EXPECT_EQ(lines[5], kRows[1]);

  EXPECT_FALSE(SaveInterferenceReport("/nonexistent-folder/Interference.log", kRows));
}

// Page 1000 with lines of 10 gives 100 lines; less five for the header, 95 rows remain. 200 rows
// then need 95 + 95 + 10, three pages. Where the header leaves no room, or the line height is 0,
// the layout falls back to one row a page.
TEST(InterferenceReport, PrintedRowsFillPagesAndNeverDivideByZero) {
  const struct {
    int pageHeight, lineHeight, rows;
    int perPage, pages;
  } cases[] = {
      {1000, 10, 200, 95, 3},  // five lines of header
      {1000, 10, 95, 95, 1},
      {1000, 10, 0, 95, 1},    // the header page alone
      {40, 10, 5, 1, 5},       // no room below the header: a row a page
      {1000, 0, 5, 1, 5},
  };
  for (const auto& c : cases) {
    const InterferencePrintLayout layout = LayOutInterferencePrint(c.pageHeight, c.lineHeight, c.rows);
    EXPECT_EQ(layout.rowsPerPage, c.perPage) << c.pageHeight << " " << c.lineHeight;
    EXPECT_EQ(layout.pages, c.pages) << c.rows;
  }
}

class InterferencePrintTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Saved before anything is changed, since the print settings are shared by the whole program
    // and TearDown puts them back.
    saved = plat::CurrentPrintSettings();
    pdf = zoltest::MakeTempFolder("interferenceprint") + "rows.pdf";
    plat::CurrentPrintSettings() = plat::PrintSettings{};
    plat::CurrentPrintSettings().outputFile = pdf;
    plat::CurrentPrintSettings().resolution = 72;
  }
  void TearDown() override {
    plat::CurrentPrintSettings() = saved;
    ToolkitTest::TearDown();
  }
  plat::PrintSettings saved;
  std::string pdf;
};

TEST_F(InterferencePrintTest, TwoHundredRowsPrintOnAsManyPagesAsTheLayoutSays) {
  const std::vector<std::string> rows(200, kRows[0]);
  int pages = 0;
  // The printing takes its target from the current settings, so the pages end up in the PDF file
  // named in SetUp.
  ASSERT_TRUE(PrintInterferenceReport(rows, &pages));
  EXPECT_GT(pages, 1);
  const std::string file = zoltest::ReadFile(pdf);
  // Matches the page objects of the PDF. The last character class keeps out "/Type /Pages", the
  // node that groups them, which would make the count too high.
  const std::regex page("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(file.begin(), file.end(), page), std::sregex_iterator()), pages);

  // Only the path changes, so the failure can come from nothing but the file that cannot be made.
  plat::CurrentPrintSettings().outputFile = "/nonexistent-folder/rows.pdf";
  EXPECT_FALSE(PrintInterferenceReport(rows, &pages));
}

}  // namespace
