/*
 * Writes a window's analysis settings (value ranges, a curvature kind and a switch) to a scratch
 * stream and reads them back in both forms. WriteDisplaySettings and ReadDisplaySettings work on
 * the window that is current, so one window is installed for writing and another for reading. A
 * short 777 written after the record must be the next value read, which shows that the reader
 * stopped at the record's end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

class WindowAnalysisRecord : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  void TearDown() override {
    // The windows are locals of the test bodies and gone by now, so the current pointer must not
    // keep naming one.
    SetCurrentWindowData(nullptr);
    StreamTest::TearDown();
  }
  short kind() const { return GetParam(); }
  static WindowAnalysisSettings Sample() {
    WindowAnalysisSettings s;
    // Each range differs from the rest, range 3 being -3.5 to 3.25, so a mix-up shows. Halves and
    // quarters are exact in binary, which lets the tests compare with EXPECT_EQ.
    for (int r = 0; r < WindowAnalysisSettings::kRangeCount; ++r) s.SetRange(r, -r - 0.5, r + 0.25);
    s.SetCurvatureKind(2);
    // The default is 1, so a 0 read back must come from the record.
    s.FalseColorOption = 0;
    return s;
  }
};

TEST_P(WindowAnalysisRecord, EveryRangeKindAndSwitchComesBackIntoTheCurrentWindow) {
  WindowModelData first, second;
  first.GetDisplaySettings() = Sample();
  SetCurrentWindowData(&first);
  ASSERT_TRUE(WriteDisplaySettings(stream_, kind()));
  ModelWriteShort(stream_, kind(), 777);
  std::rewind(stream_);
  SetCurrentWindowData(&second);
  ASSERT_TRUE(ReadDisplaySettings(stream_, kind()));
  const WindowAnalysisSettings& read = second.GetDisplaySettings();
  for (int r = 0; r < WindowAnalysisSettings::kRangeCount; ++r) {
    double low = 0, high = 0;
    ASSERT_TRUE(read.GetRange(r, &low, &high));
    EXPECT_EQ(low, -r - 0.5) << "range " << r << " (range 3 too: the record keeps it)";
    EXPECT_EQ(high, r + 0.25) << "range " << r;
  }
  EXPECT_EQ(read.CurvatureKind, 2);
  EXPECT_EQ(read.FalseColorOption, 0);
  EXPECT_EQ(ModelReadShort(stream_, kind()), 777);
  EXPECT_EQ(ViewClass::GetDisplaySettings(nullptr), nullptr);
}

TEST_P(WindowAnalysisRecord, TheFirstVersionLeavesRangeThreeUnsetAndDamageChangesNothing) {
  struct Case {
    const char* what;
    std::int16_t version;
    int doubles;  // after the version
    bool ok;
  } cases[] = {
      {"version 1: ranges 0, 1, 2 and 4", 1, 8, true},
      {"cut short inside its length", 2, 3, false},
  };
  for (const Case& c : cases) {
    Replace("");
    const long field = ModelWriteLengthBegin(stream_, kind());
    ModelWriteShort(stream_, kind(), c.version);
    // The doubles are 7, 8, 9 and so on: in version 1, ranges 0, 1 and 2 take 7 to 12, and range 4
    // takes 13 and 14.
    for (int i = 0; i < c.doubles; ++i) ModelWriteDouble(stream_, kind(), 7.0 + i);
    if (c.doubles == 8) {
      ModelWriteInt(stream_, kind(), 9);  // no such kind: kept as 0
      ModelWriteBool(stream_, kind(), true);
    }
    // The length covers what was written since Begin, so a reader that gives up midway can still
    // skip to the 777.
    ModelWriteLengthEnd(stream_, kind(), field);
    ModelWriteShort(stream_, kind(), 777);
    std::rewind(stream_);
    // Starting from the sample, where range 3 is set, shows that a version 1 record resets that
    // range to unset.
    WindowAnalysisSettings s = Sample();
    EXPECT_EQ(s.Load(stream_, kind()), c.ok ? 1 : 0) << c.what;
    EXPECT_EQ(ModelReadShort(stream_, kind()), 777) << c.what << ": what follows stays in step";
    double low = 0, high = 0;
    s.GetRange(3, &low, &high);
    if (c.ok) {
      EXPECT_EQ(low, WindowAnalysisSettings::kUnsetLow) << c.what;
      EXPECT_EQ(high, WindowAnalysisSettings::kUnsetHigh) << c.what;
      s.GetRange(4, &low, &high);
      EXPECT_EQ(low, 13.0);
      EXPECT_EQ(s.CurvatureKind, 0);
      EXPECT_EQ(s.FalseColorOption, 1);
    } else {
      EXPECT_EQ(low, -3.5) << c.what << ": the settings stay as they were";
    }
  }
  // A length reaching past the end of the file is refused at once.
  Replace(std::string(kind() == kModelStreamText ? "000000009999" : std::string("\x0f\x27\0\0\0\0\0\0", 8)));
  // The file now holds nothing but the length 9999: twelve digits in text, eight bytes with the
  // lowest first (0F 27) in binary.
  WindowAnalysisSettings s;
  EXPECT_EQ(s.Load(stream_, kind()), 0);
}

TEST(WindowAnalysisSettingsTest, RangesAndKindsOutsideTheirNumbersDoNothing) {
  WindowAnalysisSettings s;
  double low = 0, high = 0;
  ASSERT_TRUE(s.GetRange(0, &low, &high));
  EXPECT_EQ(low, 1e12);
  EXPECT_EQ(high, -1e12);
  s.SetRange(5, 1, 2);
  s.SetRange(-1, 1, 2);
  EXPECT_FALSE(s.GetRange(5, &low, &high));
  for (int r = 0; r < WindowAnalysisSettings::kRangeCount; ++r) {
    s.GetRange(r, &low, &high);
    EXPECT_EQ(low, 1e12);
  }
  s.SetCurvatureKind(3);
  EXPECT_EQ(s.CurvatureKind, 3);
  // A kind above 3 sets 0; it does not leave the old 3 standing.
  s.SetCurvatureKind(4);
  EXPECT_EQ(s.CurvatureKind, 0);
  EXPECT_EQ(s.FalseColorOption, 1);
  EXPECT_EQ(s.EnvMap, nullptr) << "no environment map without its library";
}

INSTANTIATE_TEST_SUITE_P(BothForms, WindowAnalysisRecord, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const ::testing::TestParamInfo<short>& info) {
                           return info.param == kModelStreamText ? std::string("Text") : std::string("Binary");
                         });

}  // namespace
