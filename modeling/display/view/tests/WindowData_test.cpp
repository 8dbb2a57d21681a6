/*
 * Sends PDF options through a scratch stream in both forms and checks which owner they reach.
 * SetCurrentWindowData decides whose options are written and read, so a test installs its window
 * before the call and the fixture clears it afterwards. The number 777 behind a block shows that
 * reading ended where the block ends. Damaged blocks are put together field by field, and the
 * window must then hold what it held before. The page setup is checked to follow the current
 * window too.
 */
#include "display/view/WindowData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/stream/tests/stream_fixture.h"

namespace {

// The "PdfOpts" block in both forms, read into a window's data or, with no
// window current, into the program's own.
class PdfBlock : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    CurrentPdfOptions() = WindowPdfOptions{};
  }
  void TearDown() override {
    // Clearing the window comes first: with none current, CurrentPdfOptions() gives the program's
    // own options, and the test's window is gone by now.
    SetCurrentWindowData(nullptr);
    CurrentPdfOptions() = WindowPdfOptions{};
    StreamTest::TearDown();
  }
  short kind() const { return GetParam(); }
  static WindowPdfOptions Sample() {
    WindowPdfOptions options;
    // The empty second set checks that a set without numbers is still counted.
    options.pageSets = {ShortSet{3, 1, 2}, ShortSet{}};
    PlacementRecord placed;
    placed.values[5] = 6.5;
    placed.number = 4;
    options.placements = {placed};
    options.index = 2;
    return options;
  }
};

TEST_P(PdfBlock, AWindowsOptionsComeBackIntoTheCurrentWindowOnly) {
  WindowModelData first, second;
  first.pdf = Sample();
  SetCurrentWindowData(&first);
  ASSERT_TRUE(WritePdfOptions(stream_, kind()));
  ModelWriteShort(stream_, kind(), 777);
  std::rewind(stream_);
  SetCurrentWindowData(&second);
  ASSERT_TRUE(ReadPdfOptions(stream_, kind()));
  EXPECT_EQ(second.pdf.pageSets, Sample().pageSets);
  EXPECT_EQ(second.pdf.placements, Sample().placements);
  EXPECT_EQ(second.pdf.index, 2);
  EXPECT_EQ(ModelReadShort(stream_, kind()), 777);
  SetCurrentWindowData(nullptr);
  EXPECT_TRUE(CurrentPdfOptions().pageSets.empty()) << "the program's own options are untouched";
}

TEST_P(PdfBlock, WithoutAWindowTheBlockIsStillWrittenAndReadWhole) {
  // A window with no options writes two zero counts and the index -1.
  ASSERT_TRUE(WritePdfOptions(stream_, kind()));
  ModelWriteShort(stream_, kind(), 777);
  const std::string empty = Contents();
  if (kind() == kModelStreamText) {
    EXPECT_NE(empty.find("PdfOpts"), std::string::npos);
  }
  if (kind() == kModelStreamBinary) {
    // In order: version 2, two zero counts of four bytes, the index -1 as FF FF FF FF, and 777 as
    // 03 09 (3 * 256 + 9). The 16 keeps the zero bytes in the string.
    const std::string bytes("\0\2\0\0\0\0\0\0\0\0\xff\xff\xff\xff\3\x09", 16);
    EXPECT_EQ(empty, bytes) << "no section markers in binary files";
  }
  // A block with contents read while no window is current is read through,
  // so what follows it stays in step.
  Replace("");
  WindowModelData window;
  window.pdf = Sample();
  SetCurrentWindowData(&window);
  WritePdfOptions(stream_, kind());
  ModelWriteShort(stream_, kind(), 777);
  std::rewind(stream_);
  SetCurrentWindowData(nullptr);
  ASSERT_TRUE(ReadPdfOptions(stream_, kind()));
  EXPECT_EQ(ModelReadShort(stream_, kind()), 777);
  // Nothing is left in the stream at this point, yet with false as the last argument the call
  // succeeds.
  EXPECT_TRUE(ReadDisplaySettings(stream_, kind(), false)) << "a file without the window record reads on";
}

// A version 1 block carries no index, so the window keeps its 5 while its two sets give way to the
// one read. A refused block leaves both sets, even when the bad value comes after the set count.
TEST_P(PdfBlock, VersionOneKeepsTheIndexAndDamageChangesNothing) {
  struct {
    const char* what;
    std::int16_t version;
    std::int32_t setCount, placementCount;
    std::int16_t placementTag;
    bool ok;
  } cases[] = {
      {"version 1", 1, 1, 1, 1, true},
      {"too many sets", 2, 100000000, 0, 1, false},
      {"negative placements", 2, 0, -1, 1, false},
      {"placement of another form", 2, 0, 1, 7, false},
  };
  for (const auto& c : cases) {
    Replace("");
    ModelWriteSectionBegin(stream_, kind(), "PdfOpts");
    ModelWriteShort(stream_, kind(), c.version);
    ModelWriteInt(stream_, kind(), c.setCount);
    if (c.setCount == 1) {
      ModelWriteInt(stream_, kind(), 1);
      ModelWriteLong(stream_, kind(), 9);
    }
    ModelWriteInt(stream_, kind(), c.placementCount);
    if (c.placementCount == 1) {
      // A placement is a tag, six doubles, two switches and an integer; tag 1 is accepted and 7
      // refused.
      ModelWriteShort(stream_, kind(), c.placementTag);
      for (int i = 0; i < 6; ++i) ModelWriteDouble(stream_, kind(), i);
      ModelWriteBool(stream_, kind(), true);
      ModelWriteBool(stream_, kind(), false);
      ModelWriteInt(stream_, kind(), 3);
    }
    ModelWriteSectionEnd(stream_, kind());
    std::rewind(stream_);
    WindowModelData window;
    window.pdf.index = 5;
    window.pdf.pageSets = {ShortSet{1}, ShortSet{2}};
    SetCurrentWindowData(&window);
    EXPECT_EQ(ReadPdfOptions(stream_, kind()) != 0, c.ok) << c.what;
    EXPECT_EQ(window.pdf.index, 5) << c.what;
    EXPECT_EQ(window.pdf.pageSets.size(), c.ok ? 1u : 2u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(BothForms, PdfBlock, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

TEST(WindowData, InstalledDataIsTheCurrentPageSetup) {
  WindowModelData window;
  window.pageSetup.factor = 9;
  SetCurrentWindowData(&window);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().factor, 9);
  // There is no fixture here, so the window is cleared by hand before it goes out of scope. The
  // factor then falls back to 1.
  SetCurrentWindowData(nullptr);
  EXPECT_EQ(InstalledWindowData(), nullptr);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().factor, 1);
}

}  // namespace
