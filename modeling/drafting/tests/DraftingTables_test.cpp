/*
 * Checks the pen style block of a model stream, in text and binary form, against a live style
 * table and entity list. Each test writes a block to a temporary file, rewinds it and lets
 * ReadPenStyles work on the table and list that the fixture has put behind gPenStyles and
 * gEntList. WritePenStyles supplies the present form, while WriteOldBlock builds the older form
 * with styles inside. Entities must be in the list before the read, because the read is what
 * renumbers their style indexes.
 */
#include "drafting/DraftingTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/LoadNotices.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PenStyles.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

struct FileStyle {
  const char* name;
  RGBColor color;
  float weight;
  std::uint8_t pattern;
  // A record with another version, such as the 7 in the merge test, is passed over by the reader
  // and takes no style number.
  std::int16_t recordVersion = 1;
};

// A block of the older form that carries its styles.
void WriteOldBlock(std::FILE* f, short kind, std::initializer_list<FileStyle> styles) {
  const long block = ModelWriteLengthBegin(f, kind);
  ModelWriteShort(f, kind, 1);
  ModelWriteLong(f, kind, static_cast<std::int32_t>(styles.size()));
  for (const FileStyle& s : styles) {
    const long record = ModelWriteLengthBegin(f, kind);
    ModelWriteShort(f, kind, s.recordVersion);
    // The field is a fixed 64 bytes: zero filling plus a copy of at most 63 characters keeps a
    // terminator at the end whatever the name's length.
    char name[64] = {};
    std::strncpy(name, s.name, sizeof name - 1);
    ModelWriteBytes(f, kind, name, sizeof name);
    s.color.Write(f, kind);
    ModelWriteFloat(f, kind, s.weight);
    ModelWriteChar(f, kind, static_cast<std::int8_t>(s.pattern));
    ModelWriteFloat(f, kind, 1.0f);
    ModelWriteChar(f, kind, 0);
    ModelWriteChar(f, kind, 0);
    ModelWriteFloat(f, kind, 0.25f);
    ModelWriteFloat(f, kind, 0.1f);
    ModelWriteLengthEnd(f, kind, record);
  }
  ModelWriteLengthEnd(f, kind, block);
}

class PenStyleBlockTest : public ::testing::TestWithParam<short> {
 protected:
  void SetUp() override {
    gPenStyles = &styles_;
    gEntList = &list_;
    file_ = std::tmpfile();
    ModelTextClose(nullptr);
  }
  void TearDown() override {
    std::fclose(file_);
    list_.DeleteAll();
    gEntList = nullptr;
    gPenStyles = nullptr;
  }
  // The new entity goes into the list at once; the order of calls matters, since a read given a
  // start entity renumbers just those added after it.
  EntData* Add(int styleIndex) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    e->Header.Pen.StyleIndex = static_cast<std::uint8_t>(styleIndex);
    list_.Append(e);
    return e;
  }
  short Kind() const { return GetParam(); }

  // A fresh table counts nine styles, so the first user style added gets index 10.
  PenStyles styles_{""};
  EntListClass list_;
  std::FILE* file_ = nullptr;
};

TEST_P(PenStyleBlockTest, TodaysBlockHoldsNoStylesAndReadsBack) {
  ASSERT_EQ(WritePenStyles(file_, Kind(), 0), 1);
  // A marker behind the block: reading 77 afterwards shows that the reader consumed exactly the
  // block.
  ModelWriteShort(file_, Kind(), 77);
  std::rewind(file_);
  EXPECT_EQ(ReadPenStyles(file_, Kind(), nullptr), 1);
  EXPECT_EQ(ModelReadShort(file_, Kind()), 77) << "the reader stands after the block";
  EXPECT_EQ(styles_.GetCount(), 9);
}

// Styles of an older file join the table once; its entities follow them.
TEST_P(PenStyleBlockTest, OlderBlockMergesStylesAndRemapsTheLoadedEntities) {
  styles_.AddUserStyle("Mine", {}, -0.05f, 0, 1.0f);
  EntData* before = Add(10);
  // Unnamed and version 7 records take no number, so the file's styles count from 10 as red Border
  // 10, blue Border 11 and Wide 12. Mine already holds 10 in the table, which shifts them to 11,
  // 12 and 13.
  WriteOldBlock(file_, Kind(),
                {{"Border", {255, 0, 0}, 0.015f, 2},
                 {"", {}, -0.01f, 0},
                 {"Skipped", {}, -0.01f, 0, 7},
                 {"Border", {0, 0, 255}, 0.015f, 2},
                 {"Wide", {}, 0.03f, 1}});
  ModelWriteShort(file_, Kind(), 77);
  std::rewind(file_);
  EntData* builtIn = Add(3);
  EntData* first = Add(10);
  EntData* second = Add(11);
  EntData* beyond = Add(40);
  beyond->Header.Pen.Color = {9, 8, 7};
  ASSERT_EQ(ReadPenStyles(file_, Kind(), before), 1);
  EXPECT_EQ(ModelReadShort(file_, Kind()), 77);

  ASSERT_EQ(styles_.GetCount(), 13) << "Mine, Border, its blue twin, Wide: colours count in the merge";
  const PenStyle& border = *styles_.GetStyle(11);
  EXPECT_EQ(border.name, "Border");
  EXPECT_FLOAT_EQ(border.weight, -0.015f) << "a small positive weight was meant as inches";
  EXPECT_EQ(styles_.GetStyle(12)->color, (RGBColor{0, 0, 255}));
  EXPECT_FLOAT_EQ(styles_.GetStyle(13)->weight, 0.03f);
  EXPECT_EQ(before->Header.Pen.GetStyleIndex(), 10) << "entities of the document before the load stay";
  EXPECT_EQ(builtIn->Header.Pen.GetStyleIndex(), 3);
  EXPECT_EQ(first->Header.Pen.GetStyleIndex(), 11);
  EXPECT_EQ(first->Header.Pen.GetColor(), (RGBColor{255, 0, 0}));
  EXPECT_EQ(second->Header.Pen.GetStyleIndex(), 12) << "the file's second named style is the blue twin";
  EXPECT_EQ(second->Header.Pen.GetColor(), (RGBColor{0, 0, 255}));
  EXPECT_EQ(beyond->Header.Pen.GetStyleIndex(), 0) << "an index the file never had follows no style";
  EXPECT_EQ(beyond->Header.Pen.GetColor(), (RGBColor{9, 8, 7})) << "and keeps its pen";
}

// A full table takes no style of the file: its pens keep their values, and
// the load says so.
TEST_P(PenStyleBlockTest, FullTableLeavesLoadedPensWithoutStyle) {
  while (styles_.GetCount() < PenStyles::kMaxStyles) styles_.AddUserStyle("Filler", {}, -0.01f, 0, 1.0f);
  EXPECT_EQ(styles_.AddUserStyle("One more", {}, -0.01f, 0, 1.0f), 0);
  WriteOldBlock(file_, Kind(), {{"Border", {255, 0, 0}, -0.03f, 2}});
  std::rewind(file_);
  // Index 10 is a Filler style in the full table, so leaving it untouched would tie the pen to a
  // foreign style; 0 stands for none.
  EntData* loaded = Add(10);
  loaded->Header.Pen.Color = {1, 2, 3};
  // Notices are started before the read so that TakeLoadDrops can hand back what this load
  // dropped.
  BeginLoadNotices();
  ASSERT_EQ(ReadPenStyles(file_, Kind(), nullptr), 1);
  EXPECT_EQ(styles_.GetCount(), PenStyles::kMaxStyles);
  EXPECT_EQ(loaded->Header.Pen.GetStyleIndex(), 0);
  EXPECT_EQ(loaded->Header.Pen.GetColor(), (RGBColor{1, 2, 3}));
  const std::vector<LoadDrop> drops = TakeLoadDrops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].textId, 9823u);
}

TEST_P(PenStyleBlockTest, BrokenBlocksAreRefused) {
  WriteOldBlock(file_, Kind(), {{"Border", {}, -0.01f, 0}});
  const long whole = std::ftell(file_);
  std::rewind(file_);
  std::string bytes(static_cast<std::size_t>(whole), '\0');
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file_), bytes.size());
  // One cut falls in the middle, the other loses just the last three bytes, when nearly all of the
  // block is present.
  for (const std::size_t cut : {bytes.size() / 2, bytes.size() - 3}) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, cut, f);
    std::rewind(f);
    ModelTextClose(nullptr);
    EXPECT_EQ(ReadPenStyles(f, Kind(), nullptr), 0) << cut;
    std::fclose(f);
  }
  // Still nine styles after both attempts: a refused block must not leave Border behind in the
  // table.
  EXPECT_EQ(styles_.GetCount(), 9);
}

INSTANTIATE_TEST_SUITE_P(Forms, PenStyleBlockTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
