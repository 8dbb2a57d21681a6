/*
 * Tests the page setup: its sizes and scale, copying, the rescaling of text heights, and its
 * record in the model file. The scaling tests install a recording function in place of a real text
 * scaler and check the factors it receives. The record tests run once for the text form and once
 * for the binary form of the stream, writing, rewinding and reading back through the same fixture
 * stream.
 */
#include "display/view/PageSetup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/stream/tests/stream_fixture.h"

namespace {

// A negative size means that it is taken from the printer. With false the getters return the
// stored value, sign included (-8); with true they return the plain size (8).
TEST(PageSetup, DefaultsDescribeAPortraitPageTakenFromThePrinter) {
  const PageSetup page;
  EXPECT_DOUBLE_EQ(page.GetWidth(false), -8.0);
  EXPECT_DOUBLE_EQ(page.GetHeight(false), -10.5);
  EXPECT_DOUBLE_EQ(page.GetWidth(true), 8.0);
  EXPECT_DOUBLE_EQ(page.GetHeight(true), 10.5);
  EXPECT_TRUE(page.IsWidthAuto());
  EXPECT_TRUE(page.switchB);
  EXPECT_FALSE(page.pageShown);
  for (int i = 0; i < PageOptions::kCount; ++i) EXPECT_TRUE(page.options.Get(i));
}

TEST(PageSetup, ScaledSizeUsesTheGivenScaleOnlyWhenAboveZero) {
  struct {
    // The first three columns are inputs, the last three the expected scale, height and width. In
    // the first row the given scale 2 turns the default height 10.5 into 5.25 and the width 8 into
    // 4.
    double own, given, width, used, height, wide;
  } cases[] = {
      {1.0, 2.0, -8.0, 2.0, 5.25, 4.0},  // a given scale wins
      {4.0, 0.0, -8.0, 4.0, 2.625, 2.0},   // 0: the setup's own
      {4.0, -3.0, 12.0, 4.0, 2.625, 3.0},  // negative: the setup's own; a set width stays
      {0.0, 0.0, -8.0, 0.0, 10.5, 8.0},    // a stored 0 scale gives the plain page, not infinity
  };
  for (const auto& c : cases) {
    PageSetup page;
    page.SetScale(c.own);
    page.SetWidth(c.width);
    double height = 0, width = 0;
    EXPECT_DOUBLE_EQ(page.GetScaledPageSize(&height, &width, c.given), c.used);
    EXPECT_DOUBLE_EQ(height, c.height) << c.own << " " << c.given;
    EXPECT_DOUBLE_EQ(width, c.wide) << c.own << " " << c.given;
  }
}

// The fields are set to values other than their defaults, so one that a copy missed would show.
// The assignment target also starts with a different spare, to prove that it is overwritten.
TEST(PageSetup, CopiesCarryEveryFieldWithTheLayoutMode) {
  PageSetup from;
  from.spare = 7;
  from.factor = 2.5;
  from.options.Set(3, false);
  from.SetScale(3);
  PageSetup copy(from);
  EXPECT_EQ(copy.spare, 7);
  EXPECT_DOUBLE_EQ(copy.factor, 2.5);
  EXPECT_FALSE(copy.options.Get(3));
  PageSetup target;
  target.spare = 9;
  target = from;
  EXPECT_EQ(target.spare, 7);
  EXPECT_DOUBLE_EQ(target.GetScale(), 3);
}

// Records what the text scaler was asked to do.
std::vector<std::pair<short, double>> gScaled;
// The scaler gets nothing but a kind and a factor, so the calls are collected in a global list
// that the fixture empties before each test.
void RecordScale(short kind, double by) { gScaled.emplace_back(kind, by); }

// Removing the scaler in TearDown keeps later tests from adding to the list through it.
class PageTextScaling : public ::testing::Test {
 protected:
  void SetUp() override {
    gScaled.clear();
    SetPageTextScaler(RecordScale);
  }
  void TearDown() override { SetPageTextScaler(nullptr); }
};

// Switching on at scale 2 multiplies the heights by 1/2 and remembers 2 as the reference;
// switching off multiplies by 2 and sets the reference back to 1. The repeated call must not scale
// again, or the heights would shrink to a quarter.
TEST_F(PageTextScaling, OnAtScaleTwoHalvesAndOffDoublesBack) {
  PageSetup page;
  page.SetScale(2);
  page.SetScaleDimensionText(true);
  ASSERT_EQ(gScaled.size(), 1u);
  EXPECT_EQ(gScaled[0].first, PageSetup::kDimensionKind);
  EXPECT_DOUBLE_EQ(gScaled[0].second, 0.5);
  EXPECT_DOUBLE_EQ(page.dimensionReferenceScale, 2);
  page.SetScaleDimensionText(true);  // already on: nothing
  EXPECT_EQ(gScaled.size(), 1u);
  page.SetScaleDimensionText(false);
  ASSERT_EQ(gScaled.size(), 2u);
  EXPECT_DOUBLE_EQ(gScaled[1].second, 2);
  EXPECT_DOUBLE_EQ(page.dimensionReferenceScale, 1.0);
  EXPECT_FALSE(page.GetScaleDimensionText());
}

TEST_F(PageTextScaling, RescaleSkipsWhatNeedsNoChange) {
  struct {
    bool on;
    // The reference is the scale that the heights were last fitted to, and undo asks to go back to
    // 1. The reference 1.00005 is close enough to 1 to count as already undone.
    double reference, scale;
    bool undo;
    bool scaled;
  } cases[] = {
      {false, 2.0, 1.0, false, false},    // switch off
      {true, 1.00005, 3.0, true, false},  // undo at reference 1
      {true, 3.0, 3.0, false, false},     // already at the scale
      {true, 1.0, 4.0, false, true},
      {true, 4.0, 1.0, true, true},
      {true, 1.0, 0.0, false, false},  // a scale of 0 cannot be divided by
  };
  for (const auto& c : cases) {
    gScaled.clear();
    PageSetup page;
    // The switch and its reference are set as plain fields, since going through SetScaleText could
    // itself call the scaler and spoil the count.
    page.scaleText = c.on;
    page.textReferenceScale = c.reference;
    page.SetScale(c.scale);
    page.RescaleText(c.undo);
    EXPECT_EQ(!gScaled.empty(), c.scaled) << c.reference << " " << c.scale << " " << c.undo;
    if (!gScaled.empty()) {
      EXPECT_EQ(gScaled[0].first, PageSetup::kTextKind);
    }
  }
}

// A cancelled edit: whatever the switches and scale changes did to the
// heights, restoring from the record kept before leaves each family's
// heights where they were (the factors multiply to 1).
TEST_F(PageTextScaling, RestoringFromTheEarlierRecordUndoesEveryRescale) {
  PageSetup page;
  page.SetScale(2);
  page.SetScaleText(true);
  // The record is kept with text scaling on and dimension scaling off, so the edits below cover
  // switching each family on, off or leaving it alone.
  const PageSetup before = page;
  struct Edit {
    bool dimensions, texts;
    double scale;
  };
  for (const Edit e : {Edit{true, true, 4}, Edit{false, false, 4}, Edit{true, false, 0.5}, Edit{false, true, 2}}) {
    PageSetup edited = before;
    // Cleared before each edit, so that the product covers the edit and its restoration but not
    // the setup above or the edit before it.
    gScaled.clear();
    edited.SetScaleDimensionText(e.dimensions);
    edited.SetScaleText(e.texts);
    edited.SetScale(e.scale);
    edited.RescaleDimensionText(false);
    edited.RescaleText(false);
    edited.RestoreScaledHeights(before);
    double product[2] = {1, 1};
    // Factors are multiplied up per family, dimensions in 0 and texts in 1. If an edit scaled a
    // family by 0.5 twice, the restoration has to contribute 4.
    for (const auto& [kind, by] : gScaled) product[kind == PageSetup::kTextKind ? 1 : 0] *= by;
    EXPECT_NEAR(product[0], 1, 1e-12) << e.dimensions << e.texts << e.scale;
    EXPECT_NEAR(product[1], 1, 1e-12) << e.dimensions << e.texts << e.scale;
  }
}

class PageSetupRecord : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  short kind() const { return GetParam(); }
};

// Writes a record with a marker value right after it. Reading the marker back as 777 proves that
// Read consumed exactly what Write produced, in either form.
TEST_P(PageSetupRecord, StoredFieldsComeBackAndTheOthersStay) {
  PageSetup saved;
  saved.origin = {1, 2, 3};
  saved.spare = 4;
  saved.factor = 5;
  saved.pageShown = true;
  saved.switchD = true;
  saved.margin = 0.25;
  saved.landscape = 1;
  saved.SetWidth(11);
  // The height is stored negative, so IsHeightAuto must be true after loading, while the positive
  // width 11 comes back as a set size.
  saved.SetHeight(-17);
  saved.SetScale(48);
  saved.options.Set(1, false);
  saved.scaleText = true;  // not stored
  ASSERT_EQ(saved.Write(stream_, kind(), 2), 101);
  ModelWriteShort(stream_, kind(), 777);  // what follows the record
  std::rewind(stream_);
  PageSetup loaded;
  ASSERT_EQ(loaded.Read(stream_, kind()), 101);
  EXPECT_DOUBLE_EQ(loaded.origin.z, 3);
  EXPECT_EQ(loaded.spare, 4);
  EXPECT_DOUBLE_EQ(loaded.factor, 5);
  EXPECT_TRUE(loaded.pageShown);
  EXPECT_TRUE(loaded.switchB);
  EXPECT_TRUE(loaded.switchD);
  EXPECT_DOUBLE_EQ(loaded.margin, 0.25);
  EXPECT_EQ(loaded.GetLandscape(), 1);
  EXPECT_DOUBLE_EQ(loaded.GetWidth(false), 11);
  EXPECT_TRUE(loaded.IsHeightAuto());
  EXPECT_DOUBLE_EQ(loaded.GetScale(), 48);
  EXPECT_FALSE(loaded.options.Get(1));
  EXPECT_TRUE(loaded.options.Get(0));
  EXPECT_FALSE(loaded.scaleText);
  EXPECT_EQ(ModelReadShort(stream_, kind()), 777);
}

// Write answers 101 for file versions 0 and 1 although it puts nothing in the stream, so a caller
// cannot take 101 as proof that a record exists.
TEST_P(PageSetupRecord, OldFileVersionsHoldNoRecord) {
  PageSetup saved;
  for (short version : {0, 1}) EXPECT_EQ(saved.Write(stream_, kind(), version), 101);
  EXPECT_TRUE(Contents().empty());
}

TEST_P(PageSetupRecord, AnotherVersionIsReportedAndChangesNothing) {
  // The record starts with its version, and 2 is one that Read does not accept. The number after
  // it would show up in a field if Read went on regardless.
  ModelWriteShort(stream_, kind(), 2);
  ModelWriteDouble(stream_, kind(), 99);
  std::rewind(stream_);
  PageSetup loaded;
  loaded.factor = 6;
  EXPECT_EQ(loaded.Read(stream_, kind()), 100);
  EXPECT_DOUBLE_EQ(loaded.factor, 6);
  EXPECT_DOUBLE_EQ(loaded.GetHeight(false), -10.5);
}

INSTANTIATE_TEST_SUITE_P(BothForms, PageSetupRecord, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
