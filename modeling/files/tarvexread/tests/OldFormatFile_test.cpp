// Older-product files as a whole: the file test's statuses, the layout of
// a written file and what reading it back gives, the boxes of a file too
// new or cut short (nothing read from it), the layer section's map and the
// name field's two forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LayerClass.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/RecordCatalogue.h"
#include "files/tarvexread/tests/OldFormatFixture.h"
#include "testing/test_env.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace tarvex;

class OldFormatFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("oldformat");
    boxes.clear();
    SetMessageBoxDlgAnswerer([](const char* text, const char* title, int) {
      boxes.push_back({text ? text : "", title ? title : ""});
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    gLayers = nullptr;
    ImportSettings() = OldImportSettings();
  }
  std::string Put(const std::string& name, const Bytes& bytes) {
    const std::string path = dir + name;
    zoltest::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }
  std::string dir;
  static inline std::vector<std::pair<std::string, std::string>> boxes;
};

TEST_F(OldFormatFileTest, FileTestStatuses) {
  zoltest::OldFileBytes flavour7;
  flavour7.magic = 0xABCDE7;
  flavour7.version = 7;
  zoltest::OldFileBytes otherMagic;
  otherMagic.magic = 0xABCDD0;
  zoltest::OldFileBytes version8;
  version8.version = 8;
  Bytes short63 = zoltest::OldFileBytes().Build();
  short63.pop_back();
  const struct {
    std::string path;
    std::int16_t status;
  } cases[] = {
      {dir + "missing.qm6", OldFileStatus::kCannotOpen},
      {Put("short.qm6", short63), OldFileStatus::kShort},
      {Put("magic.qm6", otherMagic.Build()), OldFileStatus::kNotOldProduct},
      {Put("v8.qm6", version8.Build()), OldFileStatus::kTooNew},
      {Put("v7.qm6", flavour7.Build()), OldFileStatus::kAccepted},
  };
  for (const auto& c : cases) {
    std::int16_t status = -9;
    EXPECT_EQ(TestOldProductFile(c.path, &status), c.status == OldFileStatus::kAccepted) << c.path;
    EXPECT_EQ(status, c.status) << c.path;
  }
  EXPECT_TRUE(TestOldProductFile(cases[4].path, nullptr));
  // Version 7 passes the test and is refused when opened.
  std::unique_ptr<OldFormatStream> stream;
  EXPECT_EQ(OpenOldFormatStream(stream, cases[4].path, kOpenRead), 0);
  EXPECT_EQ(stream, nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, LanguageText(5003));
  EXPECT_EQ(boxes[0].second, LanguageText(5004));
  EXPECT_FALSE(LanguageText(5003).empty());
}

TEST_F(OldFormatFileTest, WrittenFileReadsBack) {
  const std::string path = dir + "written.qm6";
  {
    std::unique_ptr<OldFormatStream> out;
    ASSERT_EQ(OpenOldFormatStream(out, path, kOpenWrite), 1);
    ClassVersion(*out, 27, 4);
    ClassVersion(*out, RecordCode::kGObject, 3);
    const int line = FindClass(*out, 27, false);
    ASSERT_GE(line, 0);
    std::int32_t count = 2;
    ExchangeFields(*out, "i", &count);
    BeginBlock(*out, static_cast<std::uint32_t>(line));
    std::int32_t value = 77;
    ExchangeFields(*out, "i", &value);
    EndBlock(*out, true);
    BeginBlock(*out, static_cast<std::uint32_t>(line));
    const Bytes big(40000, 0x5A);
    AppendBytes(*out, big.data(), big.size());
    EndBlock(*out, true);
    ASSERT_EQ(CloseOldFormatStream(std::move(out)), 1);
  }
  const std::string bytes = zoltest::ReadFile(path);
  ASSERT_GE(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x00\xAB\xCD\xE0\x00\x00\x00\x05\x00\x00\x00\x40", 12));
  const auto offset = [&bytes](int section) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * (section + 2);
    return (std::size_t{b[0]} << 24) | (std::size_t{b[1]} << 16) | (std::size_t{b[2]} << 8) | b[3];
  };
  ASSERT_GT(offset(6), 66u);
  EXPECT_EQ(bytes.substr(offset(6) - 2, 2), "\xFF\xFF");  // the end marker, then section 6
  for (int section = 1; section <= 6; ++section) EXPECT_GE(offset(section), offset(6)) << section;

  std::unique_ptr<OldFormatStream> in;
  ASSERT_EQ(OpenOldFormatStream(in, path, kOpenRead), 1);
  EXPECT_EQ(in->formatVersion, 5u);
  EXPECT_EQ(in->flavour, 0);
  EXPECT_EQ(ClassVersion(*in, 27, 0), 4);
  EXPECT_EQ(ClassVersion(*in, RecordCode::kGObject, 0), 3);
  EXPECT_EQ(ClassVersion(*in, RecordCode::kLayerTable, 0), 1);  // the layer section's own
  EXPECT_EQ(in->blockLengths, (std::vector<std::int32_t>{0, 40000}));
  EXPECT_EQ(std::ftell(in->file), 64);
  std::int32_t count = 0, index = 0, length = 0, value = 0;
  EXPECT_EQ(ExchangeFields(*in, "iiii", &count, &index, &length, &value), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(index, FindClass(*in, 27, false));
  EXPECT_EQ(value, 77);
  EXPECT_EQ(CloseOldFormatStream(std::move(in)), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(OldFormatFileTest, CutShortFileAddsNothing) {
  LayerClass table(false, false);
  gLayers = &table;
  // The layer section lies inside the file, the class table past its end.
  zoltest::OldFileBytes file;
  Bytes& s = file.after;
  zoltest::AppendPacked(s, 1);
  s.push_back(6);
  s.insert(s.end(), {'W', 'a', 'l', 'l', 's'});
  zoltest::AppendPacked(s, 0);
  zoltest::AppendPacked(s, 1);
  file.offsets[1] = 64;
  file.offsets[0] = 5000;
  const std::string path = Put("cut.qm6", file.Build());
  EXPECT_TRUE(TestOldProductFile(path, nullptr));
  EXPECT_FALSE(CheckOldProductFile(path));
  std::unique_ptr<OldFormatStream> stream;
  EXPECT_EQ(OpenOldFormatStream(stream, path, kOpenRead), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].first, "File appears to have been truncated");
  EXPECT_EQ(boxes[1].second, "Importing Tarvex 3D");
  EXPECT_EQ(table.FindLayerByName("Walls", true, kNoLayer), kNoLayer);
  // Whole, the same file reads its layer.
  file.offsets[0] = 0;
  ASSERT_EQ(OpenOldFormatStream(stream, Put("whole.qm6", file.Build()), kOpenRead), 1);
  EXPECT_NE(table.FindLayerByName("Walls", true, kNoLayer), kNoLayer);
  CloseOldFormatStream(std::move(stream));
}

TEST_F(OldFormatFileTest, LayerSectionMapsEveryFileLayer) {
  LayerClass table(false, false);
  gLayers = &table;
  zoltest::OldFileBytes file;
  Bytes& s = file.after;
  const struct {
    const char* name;
    std::int32_t flags;
    std::int16_t color;
  } layers[] = {{".temp", 0, 0}, {"construction", 1, 3}, {".tem2", 0, 0}, {"Parts", 2, 1}};
  zoltest::AppendPacked(s, 4);
  for (const auto& l : layers) {
    const std::string n = l.name;
    zoltest::AppendPacked(s, static_cast<std::int32_t>(n.size() + 1));
    s.insert(s.end(), n.begin(), n.end());
    zoltest::AppendPacked(s, l.flags);
    zoltest::AppendPacked(s, l.color);
  }
  file.offsets[1] = 64;
  ImportSettings().useFileCurrentLayer = true;
  ImportSettings().displayAllLayers = 0;
  std::unique_ptr<OldFormatStream> stream;
  ASSERT_EQ(OpenOldFormatStream(stream, Put("layers.qm6", file.Build()), kOpenRead), 1);
  const LayerId construction = table.FindLayerByName("Construction", true, kNoLayer);
  const LayerId parts = table.FindLayerByName("Parts", true, kNoLayer);
  ASSERT_NE(construction, kNoLayer);
  ASSERT_NE(parts, kNoLayer);
  EXPECT_EQ(stream->layerMap,
            (std::vector<std::int16_t>{0, static_cast<std::int16_t>(construction),
                                       static_cast<std::int16_t>(construction), static_cast<std::int16_t>(parts)}));
  EXPECT_EQ(CurrentImport().layerMapCount, 4);
  EXPECT_FALSE(table.IsLayerShown(construction));
  EXPECT_TRUE(table.IsInCurrentLayer(parts));
  CloseOldFormatStream(std::move(stream));
  EXPECT_EQ(CurrentImport().layerMap, nullptr);
}

// Counts past the bytes the file has left are refused before anything is
// allocated: the table stays empty and the file still opens.
TEST_F(OldFormatFileTest, HugeSectionCountsLeaveTheirTablesEmpty) {
  LayerClass table(false, false);
  gLayers = &table;
  const struct {
    int section;
    std::vector<std::int32_t> fields;
  } cases[] = {
      {1, {2147483647}},     // classes
      {1, {2048 + 1}},       // more classes than a table holds
      {5, {0, 2147483647}},  // block lengths
      {5, {0, -4}},
      {2, {2147483647}},     // layers
      {2, {-1}},
      {6, {0, 2147483647}},  // views
  };
  for (const auto& c : cases) {
    zoltest::OldFileBytes file;
    for (const std::int32_t f : c.fields) zoltest::AppendPacked(file.after, f);
    file.after.insert(file.after.end(), 3000, 0x01);  // more bytes than 2048 classes need
    file.offsets[c.section - 1] = 64;
    std::unique_ptr<OldFormatStream> stream;
    ASSERT_EQ(OpenOldFormatStream(stream, Put("counts.qm6", file.Build()), kOpenRead), 1) << c.section;
    EXPECT_TRUE(stream->classes.empty()) << c.section;
    EXPECT_TRUE(stream->blockLengths.empty()) << c.section;
    EXPECT_TRUE(stream->layerMap.empty()) << c.section;
    CloseOldFormatStream(std::move(stream));
  }
}

TEST_F(OldFormatFileTest, NamesAreFixedBelowLevelTenAndCountedFromIt) {
  for (const std::uint16_t level : {9, 12}) {
    zoltest::OldFieldStream io;
    io.stream.formatVersion = 5;
    io.stream.classes.push_back({RecordCode::kFile, level});
    std::optional<std::string> name = std::string("Gr\xC3\xBC\xC3\x9F");  // "Grüß"
    const int written = ExchangeName(&name, io.stream);
    EXPECT_EQ(written, level < 10 ? 64 : 5) << level;
    io.Rewind();
    std::optional<std::string> back;
    EXPECT_EQ(ExchangeName(&back, io.stream), 0);
    EXPECT_EQ(back, name) << level;
  }
}

}  // namespace
