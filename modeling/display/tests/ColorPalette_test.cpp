// The document's colour table: its fixed colours, lookups by colour within
// a tolerance and by name without regard to case, and the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "display/view/ColorPalette.h"

namespace {

class ColorTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorPalette::Create();
    // Names as the language file gives them; a run without it leaves them empty.
    const char* names[] = {"Black", "White", "Red", "Blue", "Green", "Cyan", "Grey", "Magenta", "Yellow"};
    for (int i = 0; i < ColorPalette::kFixedEntries; ++i) ColorPalette::Set(i, ColorPalette::Get(i)->color, names[i]);
  }
  void TearDown() override { ColorPalette::Destroy(); }
};

TEST_F(ColorTable, FixedColoursComeFirst) {
  const RGBColor want[] = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {0, 0, 255},  {0, 255, 0},
                           {0, 255, 255}, {128, 128, 128}, {255, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < ColorPalette::kFixedEntries; ++i) EXPECT_EQ(ColorPalette::Get(i)->color, want[i]) << i;
  EXPECT_NE(ColorPalette::Get(511), nullptr);
  EXPECT_EQ(ColorPalette::Get(512), nullptr);
  EXPECT_EQ(ColorPalette::Get(-1), nullptr);
  EXPECT_FALSE(ColorPalette::Set(512, {1, 1, 1}, "x"));
}

TEST_F(ColorTable, Lookups) {
  ColorPalette::Set(20, {10, 20, 30}, "Slate");
  struct Case {
    RGBColor color;
    int tolerance;
    int want;
  };
  const Case cases[] = {{{255, 0, 0}, 0, 2},   {{250, 4, 3}, 5, 2},  {{250, 4, 3}, 4, -1},
                        {{12, 18, 30}, 2, 20}, {{0, 0, 0}, 0, 0},    {{1, 1, 1}, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(ColorPalette::FindColor(c.color, -1, c.tolerance), c.want);
  EXPECT_EQ(ColorPalette::FindColor({5, 5, 5}, 7, 0), 7) << "the ramp's (5,5,5) lies under a fixed colour";
  EXPECT_EQ(ColorPalette::FindName("sLaTe", -1), 20);
  EXPECT_EQ(ColorPalette::FindName("Slat", -1), -1);
  EXPECT_EQ(ColorPalette::FindName("", -1), -1) << "an empty name matches no unnamed entry";
  ColorPalette::Set(21, {1, 2, 3}, std::string(200, 'n').c_str());
  EXPECT_EQ(ColorPalette::Get(21)->name.size(), ColorPalette::kNameSize - 1);
}

// The colour file read back at start: what the table writes comes back the
// same, and a damaged or hand-edited file gives what it can.
class ColorFile : public ColorTable {
 protected:
  void SetUp() override {
    ColorTable::SetUp();
    // One file per test: the tests run side by side in separate processes.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = (std::filesystem::path(::testing::TempDir()) / ("colorfile_" + test + "_RGB.txt")).string();
  }
  void TearDown() override {
    std::remove(path_.c_str());
    ColorTable::TearDown();
  }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string path_;
};

TEST_F(ColorFile, WhatIsSavedLoadsBackTheSame) {
  const ColorPalette::Entry saved[] = {
      {{1, 171, 255}, "Sky"}, {{0, 0, 255}, "Deep Navy Blue"}, {{255, 0, 0}, "Signal"}, {{7, 7, 7}, "Soot"}};
  for (int i = 0; i < 4; ++i) ColorPalette::Set(9 + i, saved[i].color, saved[i].name.c_str());
  ASSERT_TRUE(ColorPalette::Save(path_));
  SetUp();  // a fresh table: the fixed colours and the ramp
  // Every entry up to 255 is written, the ramp's greys as well.
  EXPECT_EQ(ColorPalette::Load(path_), 247);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ColorPalette::Get(9 + i)->color, saved[i].color) << i;
    EXPECT_EQ(ColorPalette::Get(9 + i)->name, saved[i].name) << i;
  }
  EXPECT_EQ(ColorPalette::Get(13)->name, "13,13,13");
  EXPECT_EQ(ColorPalette::Get(13)->color, (RGBColor{13, 13, 13}));
  // Read again over the same entries, the file gives the same table: its
  // colours do not count as taken by the entries they are about to replace.
  EXPECT_EQ(ColorPalette::Load(path_), 247);
  EXPECT_EQ(ColorPalette::Get(10)->name, "Deep Navy Blue");
}

TEST_F(ColorFile, DamagedLinesAreSkipped) {
  Write(std::string("! a comment line\r\n") +
        "255 000 000 Red\n"            // entry 2 already: adds nothing
        "0 0 255 red\r"                // a name another colour has
        "12 34\n"                      // too few fields
        "1x 2 3 Bad\n"                 // not a number
        "-1 2 3 Negative\n"
        "\n   \t\n"                   // blank lines
        "300\t\t  2   513 Wrapped Round \n"
        "4 5 6\n"                      // no name
        "7 8 9 Bang! here\n"           // a comment too
        "10 11 12 " + std::string(400, 'L') + "\n"
        "13 14 15 9 Lives\n"          // a name may begin with a digit
        "16 17 18 Last");               // no line end
  EXPECT_EQ(ColorPalette::Load(path_), 6);
  struct Want {
    RGBColor color;
    std::string name;
  };
  const Want want[] = {{{0, 0, 255}, "red (0,0,255)"},
                       {{44, 2, 1}, "Wrapped Round "},
                       {{4, 5, 6}, "4,5,6"},
                       {{10, 11, 12}, std::string(ColorPalette::kNameSize - 1, 'L')},
                       {{13, 14, 15}, "9 Lives"},
                       {{16, 17, 18}, "Last"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ColorPalette::Get(9 + i)->color, want[i].color) << i;
    EXPECT_EQ(ColorPalette::Get(9 + i)->name, want[i].name) << i;
  }
  EXPECT_EQ(ColorPalette::Get(15)->name, "15,15,15") << "the entries after the file's keep the ramp";
}

TEST_F(ColorFile, StopsAtTheLastFileEntry) {
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += std::to_string(i % 256) + " 1 2 Colour " + std::to_string(i) + "\n";
  Write(lines);
  EXPECT_EQ(ColorPalette::Load(path_), 247);
  EXPECT_EQ(ColorPalette::Get(255)->name, "Colour 246");
  EXPECT_TRUE(ColorPalette::Get(256)->name.empty());
  EXPECT_EQ(ColorPalette::Load(path_, 256), 0) << "the document's colours are never read from the file";
}

TEST_F(ColorFile, MissingFileKeepsTheTable) {
  EXPECT_EQ(ColorPalette::Load(path_ + ".none"), 0);
  EXPECT_EQ(ColorPalette::Load(std::string()), 0);
  EXPECT_EQ(ColorPalette::Get(9)->name, "9,9,9");
  EXPECT_EQ(ColorPalette::Get(2)->name, "Red");
}

TEST_F(ColorFile, NamesThatAreColourTextsLoadBackWhole) {
  // A colour without a name of its own is named by its RGB text, which
  // begins with a digit.
  ColorPalette::Set(9, {9, 9, 9}, FormatRGBName({9, 9, 9}).c_str());
  ColorPalette::Set(10, {1, 2, 3}, "3 Musketeers");
  ColorPalette::Set(11, {4, 5, 6}, "\tTabbed");
  ASSERT_TRUE(ColorPalette::Save(path_));
  SetUp();
  EXPECT_EQ(ColorPalette::Load(path_), 247);
  EXPECT_EQ(ColorPalette::Get(9)->name, "9,9,9");
  EXPECT_EQ(ColorPalette::Get(10)->name, "3 Musketeers");
  EXPECT_EQ(ColorPalette::Get(11)->name, "Tabbed") << "blanks after the numbers are no part of the name";
}

TEST_F(ColorFile, SavingReplacesTheFileWhole) {
  Write("001 002 003 Old\n");
  ColorPalette::Set(9, {7, 8, 9}, "New");
  ASSERT_TRUE(ColorPalette::Save(path_));
  std::ifstream in(path_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The ramp's greys after it are the user's colours too.
  EXPECT_EQ(text.substr(0, 37), "007 008 009 New\n010 010 010 10,10,10\n");
  EXPECT_EQ(text.substr(text.size() - 24), "254 254 254 254,254,254\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 247);
  // A file that cannot be replaced is kept as it was, and the save says so.
  const std::string folder = path_ + ".dir";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(ColorPalette::Save(folder + "/missing/RGB.txt"));
  EXPECT_FALSE(ColorPalette::Save(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove_all(folder);
}

TEST_F(ColorTable, DocumentColoursAreAddedOnDemandAndFreedTogether) {
  EXPECT_EQ(ColorPalette::FindRGB({10, 20, 30}, -7, 0), -7);
  EXPECT_EQ(ColorPalette::FindRGB({10, 20, 30}, ColorPalette::kAddIfMissing, 0), 256);
  EXPECT_EQ(ColorPalette::FindRGB({10, 20, 30}, ColorPalette::kAddIfMissing, 0), 256) << "found, not added again";
  EXPECT_EQ(ColorPalette::Get(256)->name, "10,20,30");
  EXPECT_EQ(ColorPalette::FindRGB({11, 20, 30}, ColorPalette::kAddIfMissing, 0), 257);
  EXPECT_EQ(ColorPalette::ColorName({10, 20, 30}, 0), "10,20,30");
  EXPECT_EQ(ColorPalette::ColorName({255, 1, 0}, 1), "Red");
  EXPECT_EQ(ColorPalette::ColorName({1, 2, 3}, 0), "1,2,3") << "not in the table: its RGB text";
  for (int i = 258; i < ColorPalette::kEntries; ++i) ColorPalette::Set(i, {1, 1, 1}, "taken");
  EXPECT_EQ(ColorPalette::FindRGB({99, 98, 97}, ColorPalette::kAddIfMissing, 0), -1) << "a full table";
  ColorPalette::ClearDocumentColors();
  EXPECT_TRUE(ColorPalette::Get(256)->name.empty());
  EXPECT_EQ(ColorPalette::FindRGB({10, 20, 30}, -1, 0), -1);
  EXPECT_EQ(ColorPalette::Get(2)->name, "Red") << "the user's colours stay";
  bool ok = true;
  EXPECT_EQ(ColorPalette::GetColor(512, &ok), RGBColor{});
  EXPECT_FALSE(ok);
  EXPECT_EQ(ColorPalette::GetColor(2, &ok), (RGBColor{255, 0, 0}));
  EXPECT_TRUE(ok);
}

TEST_F(ColorTable, GreyRampFillsWhatTheFixedColoursLeave) {
  EXPECT_EQ(ColorPalette::Get(9)->color, (RGBColor{9, 9, 9}));
  EXPECT_EQ(ColorPalette::Get(9)->name, "9,9,9");
  EXPECT_EQ(ColorPalette::Get(128)->color, (RGBColor{128, 128, 128})) << "127.5 rounds upwards";
  EXPECT_EQ(ColorPalette::Get(255)->color, (RGBColor{254, 254, 254}));
  EXPECT_TRUE(ColorPalette::Get(256)->name.empty()) << "the document colours start free";
  // The ramp's lowest greys lie under the fixed colours: (1,2,3) is only
  // near black.
  for (int tolerance : {0, 1, 2}) EXPECT_EQ(ColorPalette::ColorName({1, 2, 3}, tolerance), "1,2,3") << tolerance;
  EXPECT_EQ(ColorPalette::ColorName({1, 2, 3}, 3), "Black");
  EXPECT_EQ(ColorPalette::ColorName({100, 101, 100}, 1), "100,100,100");
  EXPECT_EQ(ColorPalette::FindRGB({10, 20, 30}, ColorPalette::kAddIfMissing, 0), 256);
  EXPECT_EQ(ColorPalette::ListCount(), 256);
}

TEST_F(ColorTable, EntriesByNameAndSetWithoutAName) {
  struct Case {
    const char* name;
    bool ok;
    RGBColor want;
  };
  const Case cases[] = {{"yELLOW", true, {255, 255, 0}}, {"200,200,200", true, {200, 200, 200}},
                        {"Yellowish", false, {}},        {"", false, {}},
                        {nullptr, false, {}}};
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(ColorPalette::GetColorByName(c.name, &ok), c.want) << (c.name ? c.name : "null");
    EXPECT_EQ(ok, c.ok) << (c.name ? c.name : "null");
  }
  // An entry is never left without a name: it would end every search.
  EXPECT_TRUE(ColorPalette::SetEntryColor(300, {1, 2, 3}, nullptr));
  EXPECT_EQ(ColorPalette::Get(300)->name, "1,2,3");
  EXPECT_TRUE(ColorPalette::SetEntryColor(30, {4, 5, 6}, ""));
  EXPECT_EQ(ColorPalette::Get(30)->name, "4,5,6");
  EXPECT_FALSE(ColorPalette::SetEntryColor(-1, {4, 5, 6}, "x"));
  EXPECT_FALSE(ColorPalette::SetEntryColor(512, {4, 5, 6}, "x"));
  // The count lists offer stays within the table.
  for (const auto& [asked, kept] : {std::pair{100, 100}, {-5, 0}, {600, 512}}) {
    ColorPalette::SetListCount(asked);
    EXPECT_EQ(ColorPalette::ListCount(), kept) << asked;
  }
}

TEST_F(ColorFile, AShorterFileGivesTheRampBack) {
  Write("1 171 255 Sky\n2 3 4 Ink\n3 4 5 Soot\n");
  EXPECT_EQ(ColorPalette::Load(path_), 3);
  EXPECT_EQ(ColorPalette::Get(11)->name, "Soot");
  Write("1 171 255 Sky\n");
  EXPECT_EQ(ColorPalette::Load(path_), 1);
  EXPECT_EQ(ColorPalette::Get(10)->color, (RGBColor{10, 10, 10}));
  EXPECT_EQ(ColorPalette::Get(11)->name, "11,11,11");
  EXPECT_EQ(ColorPalette::FindName("Soot", -1), -1) << "no colour of the longer file is left";
}

TEST(ColorTableAbsent, AnswersNotFound) {
  ColorPalette::Destroy();
  EXPECT_EQ(ColorPalette::FindColor({0, 0, 0}, -3, 255), -3);
  EXPECT_EQ(ColorPalette::FindName("Black", -4), -4);
  EXPECT_FALSE(ColorPalette::Set(0, {0, 0, 0}, "Black"));
  EXPECT_EQ(ColorPalette::ListCount(), 0);
  bool ok = true;
  EXPECT_EQ(ColorPalette::GetColorByName("Black", &ok), RGBColor{});
  EXPECT_FALSE(ok);
}

}  // namespace
