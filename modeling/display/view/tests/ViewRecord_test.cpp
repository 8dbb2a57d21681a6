/*
 * Saves view records to a scratch stream in the text and the binary form, alters the bytes of
 * some, and loads them into a fresh view. SaveRecord and LoadRecord answer 101 on success; for a
 * record it cannot use, LoadRecord answers 100. Each test runs once per form, and kind() tells the
 * helpers which byte layout to build.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "display/view/ViewData.h"
#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

// A view record written to a scratch file in either form, read back.
class ViewRecordTest : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  short kind() const { return GetParam(); }
  // A saved record whose name-length field and name bytes are replaced.
  void SaveWithName(const std::string& lengthField, const std::string& nameBytes) {
    ViewData v;
    v.SetName("Q");
    v.eye = {1, 2, 3};
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(v.SaveRecord(stream_, kind()), 101);
    std::string bytes = Contents();
    // The stored length 2 counts the letter and its terminator. The explicit 4 keeps the zero
    // bytes, at which a plain C string would end.
    const std::string plainName = kind() == kModelStreamBinary ? std::string("\0\2Q\0", 4) : std::string("2 Q\0", 4);
    const size_t at = bytes.find(plainName);
    ASSERT_NE(at, std::string::npos);
    // Only the name field changes; the length at the head of the record stays as saved.
    bytes.replace(at, plainName.size(), lengthField + nameBytes);
    Replace(bytes);
  }
  std::string Length(short n) {
    // High byte first: 300 is 0x012C and gives 01 2C, -4 gives FF FC.
    if (kind() == kModelStreamBinary) return {static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
    return std::to_string(n) + " ";
  }
};

// Loading fills every slot of the history from slot 0, so the 99 set in slot 3 is gone and each
// maxZ is 12. The position in the history is not loaded, so the 5 stays.
TEST_P(ViewRecordTest, SavedFieldsComeBackAndTheHistoryHoldsSlotZero) {
  ViewData saved;
  saved.SetName("Front detail");
  saved.eye = {1, 2, 3};
  saved.up = {0, 0, 1};
  saved.box = {-1, -2, -3, 4, 5, 6};
  saved.screenRight = 640;
  saved.screenBottom = 480;
  saved.history[0] = {7, 8, 9, 10, 11, 12};
  saved.history[3] = {99, 99, 99, 99, 99, 99};
  saved.eyeDistance = 42;
  ASSERT_EQ(saved.SaveRecord(stream_, kind()), 101);
  std::rewind(stream_);
  ViewData loaded;
  loaded.historyPosition = 5;
  ASSERT_EQ(loaded.LoadRecord(stream_, kind()), 101);
  EXPECT_STREQ(loaded.Name(), "Front detail");
  EXPECT_DOUBLE_EQ(loaded.eye.z, 3);
  EXPECT_DOUBLE_EQ(loaded.up.z, 1);
  EXPECT_DOUBLE_EQ(loaded.box.maxZ, 6);
  EXPECT_EQ(loaded.screenBottom, 480);
  EXPECT_DOUBLE_EQ(loaded.eyeDistance, 42);
  EXPECT_EQ(loaded.historyPosition, 5);
  for (const ViewBox& slot : loaded.history) EXPECT_DOUBLE_EQ(slot.maxZ, 12);
}

TEST_P(ViewRecordTest, LensAngleOutOfRangeLoadsAsSixty) {
  // 180 is still in range, while 0, 200 and 1e-7 are replaced by 60.
  for (auto [stored, expected] : {std::pair{0.0, 60.0}, {200.0, 60.0}, {180.0, 180.0}, {1e-7, 60.0}, {35.0, 35.0}}) {
    SCOPED_TRACE(stored);
    Replace("");
    ViewData saved;
    saved.lensAngle = stored;
    saved.SaveRecord(stream_, kind());
    std::rewind(stream_);
    ViewData loaded;
    ASSERT_EQ(loaded.LoadRecord(stream_, kind()), 101);
    EXPECT_DOUBLE_EQ(loaded.lensAngle, expected);
  }
}

TEST_P(ViewRecordTest, DamagedRecordsAreSkippedAndLeaveTheViewAlone) {
  struct Case {
    const char* what;
    short length;
    std::string bytes;
  } cases[] = {
      {"negative name length", -4, "Q"},
      {"name length beyond the file", 30000, "Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replace("");
    SaveWithName(Length(c.length), c.bytes);
    ViewData loaded;
    loaded.SetName("kept");
    EXPECT_EQ(loaded.LoadRecord(stream_, kind()), 100);
    EXPECT_STREQ(loaded.Name(), "kept");
  }
}

// The stored length 300 counts 299 letters and the terminator. The eye.y of 2, set by
// SaveWithName, shows that cutting the name does not upset the other fields.
TEST_P(ViewRecordTest, LongStoredNameKeeps255BytesAndTheRestOfTheRecord) {
  const std::string name(299, 'n');
  SaveWithName(Length(300), name + std::string(1, '\0'));
  ViewData loaded;
  ASSERT_EQ(loaded.LoadRecord(stream_, kind()), 101);
  EXPECT_EQ(std::strlen(loaded.Name()), 255u);
  EXPECT_DOUBLE_EQ(loaded.eye.y, 2);
}

TEST_P(ViewRecordTest, AnotherVersionIsSkipped) {
  ViewData saved;
  saved.SaveRecord(stream_, kind());
  std::string bytes = Contents();
  if (kind() == kModelStreamBinary) {
    // Bytes 4 and 5 hold the version, high byte first, so this makes it 2.
    bytes[5] = 2;  // after the four-byte length field
  } else {
    const size_t at = bytes.find("\n1\n");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 1] = '2';
  }
  Replace(bytes);
  ViewData loaded;
  loaded.SetName("kept");
  EXPECT_EQ(loaded.LoadRecord(stream_, kind()), 100);
  EXPECT_STREQ(loaded.Name(), "kept");
  // The raw form is turned down with the same 100.
  EXPECT_EQ(loaded.LoadRecord(stream_, kModelStreamRaw), 100);
}

INSTANTIATE_TEST_SUITE_P(BothForms, ViewRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
