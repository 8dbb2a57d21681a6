// The calculation's record and the undo of its texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cad_entities/misc/calculation/CalculationClass.h"
#include "files/stream/ModelStream.h"
#include "undo/UndoManager.h"

namespace {

std::string Written(CalculationClass& calculation) {
  std::FILE* f = std::tmpfile();
  calculation.SaveData(f, kModelStreamBinary, 10);
  std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return bytes;
}

TEST(CalculationClass, TextsAreWrittenWithTheirTerminatorAndAbsentOnesAsZero) {
  CalculationClass calculation("abc", nullptr, nullptr);
  const std::string bytes = Written(calculation);
  // Length field, version 1, count 4, "abc" and its terminator, count 0.
  std::string expected;
  const auto put = [&](std::initializer_list<int> values) {
    for (int v : values) expected += static_cast<char>(v);
  };
  put({0, 0, 0, 18, 0, 1, 0, 0, 0, 4, 'a', 'b', 'c', 0, 0, 0, 0, 0});
  EXPECT_EQ(bytes, expected);
  ASSERT_EQ(calculation.NumDefPts, 1);
}

struct LoadCase {
  const char* name;
  std::string record;
  short result;
  std::optional<std::string> text1, text2;
};

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(CalculationClass, RecordsAreReadWithinTheirLength) {
  const LoadCase cases[] = {
      {"both texts", Bytes({0, 0, 0, 19, 0, 1, 0, 0, 0, 2, 'x', 0, 0, 0, 0, 3, 'y', 'z', 0}), kEntKeep, "x", "yz"},
      {"unterminated text", Bytes({0, 0, 0, 16, 0, 1, 0, 0, 0, 2, 'x', 'q', 0, 0, 0, 0}), kEntKeep, "xq", {}},
      {"version 0", Bytes({0, 0, 0, 10, 0, 0, 0, 0, 0, 0}), kEntSkip, {}, {}},
      {"count beyond the record", Bytes({0, 0, 0, 14, 0, 1, 0, 0, 0x7f, 0, 'x', 0, 0, 0}), kEntSkip, {}, {}},
      {"negative count", Bytes({0, 0, 0, 14, 0, 1, 0xff, 0xff, 0xff, 0xfe, 0, 0, 0, 0}), kEntSkip, {}, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* f = std::tmpfile();
    std::fwrite(c.record.data(), 1, c.record.size(), f);
    std::fputc('!', f);
    std::rewind(f);
    CalculationClass calculation;
    EXPECT_EQ(calculation.LoadData(f, kModelStreamBinary), c.result);
    EXPECT_EQ(calculation.Text1, c.text1);
    EXPECT_EQ(calculation.Text2, c.text2);
    // The next record follows where the length says.
    EXPECT_EQ(std::fgetc(f), '!');
    std::fclose(f);
  }
  CalculationClass calculation;
  EXPECT_EQ(calculation.LoadData(nullptr, kEntLoadNothingMode), kEntSkip);
}

TEST(CalculationClass, UndoGivesBackTheTextsAsTheyWere) {
  UndoManager undo;
  gUndo = &undo;
  CalculationClass calculation("first", "second", nullptr);
  undo.BeginGroup("edit", 1);
  calculation.UndoAction(6, 0);
  calculation.Text1.reset();
  calculation.Text2 = "third";
  undo.CloseGroup();
  // Recorded again with the first text absent: a null slot.
  undo.BeginGroup("edit", 1);
  calculation.UndoAction(6, 0);
  calculation.Text1 = "later";
  undo.CloseGroup();

  undo.PerformUndo(0);
  EXPECT_FALSE(calculation.Text1.has_value());
  EXPECT_EQ(calculation.Text2, "third");
  undo.PerformUndo(0);
  EXPECT_EQ(calculation.Text1, "first");
  EXPECT_EQ(calculation.Text2, "second");
  undo.PerformRedo(0);
  EXPECT_FALSE(calculation.Text1.has_value());
  EXPECT_EQ(calculation.Text2, "third");
  undo.ClearAll();
  gUndo = nullptr;
}

TEST(CalculationClass, UndoDataIsCopiedAndFreed) {
  CalculationClass calculation("abc", nullptr, nullptr);
  CalculationUndoData data = CalculationUndoCopy(calculation);
  ASSERT_NE(data.text1, nullptr);
  EXPECT_STREQ(data.text1, "abc");
  EXPECT_EQ(data.text2, nullptr);
  EntData other;
  EXPECT_EQ(CalculationUndoReplay(&other, &data), 0);
  EXPECT_EQ(CalculationUndoReplay(&calculation, nullptr), 0);
  calculation.Text1 = "x";
  EXPECT_EQ(CalculationUndoReplay(&calculation, &data), 1);
  EXPECT_EQ(calculation.Text1, "abc");
  CalculationUndoFree(&data);
  EXPECT_EQ(data.text1, nullptr);
}

}  // namespace
