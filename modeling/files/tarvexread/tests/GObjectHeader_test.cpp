// The common record header by class version, its flags and attribute
// list (hostile counts refused before anything is allocated), and what a
// converted record's header gives its entity and where the entity goes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "files/tarvexread/GObjectHeader.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatTables.h"
#include "files/tarvexread/RecordCatalogue.h"
#include "files/tarvexread/tests/OldFormatFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace tarvex;

GObjectHeader Sample() {
  GObjectHeader h;
  GObjectHeader::Init(RecordCode::kSpline, h);
  h.patternAndWeight = static_cast<std::uint8_t>(5 | (6 << 5));
  h.color = 12;
  h.flags = HeaderFlag::kFlagByte | HeaderFlag::kFileBit3 | 0x0400;
  h.layer = 200;
  h.tag = 9;
  h.objectId = 0x12345678;
  h.attributes = std::make_unique<AttributeList>();
  h.attributes->Reserve(2, 16);
  h.attributes->Add("part", "A-12");
  return h;
}

TEST(GObjectHeaderExchange, EachClassVersionKeepsItsFields) {
  const struct {
    std::uint16_t version;
    std::uint8_t color, layer, tag;
    std::uint16_t flags;
    std::uint32_t objectId;
    std::size_t attributes;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 12, 200, 0, HeaderFlag::kFlagByte | HeaderFlag::kFileBit3, 0, 0},
      {2, 12, 200, 9, HeaderFlag::kFlagByte | HeaderFlag::kFileBit3, 0, 0},
      {3, 12, 200, 9, HeaderFlag::kFlagByte | HeaderFlag::kFileBit3, 0x345678, 1},
  };
  for (const auto& c : cases) {
    zoltest::OldFieldStream io;
    io.stream.classes.push_back({RecordCode::kGObject, c.version});
    GObjectHeader written = Sample();
    ASSERT_GE(GObjectHeader::Exchange(written, io.stream), 0);
    io.Rewind();
    // Writing gives version 0 the written version: read as the file says.
    io.stream.classes[0].version = c.version;
    GObjectHeader read;
    GObjectHeader::Init(RecordCode::kSpline, read);
    EXPECT_EQ(GObjectHeader::Exchange(read, io.stream), 0) << c.version;
    EXPECT_EQ(read.Pattern(), 5) << c.version;
    EXPECT_EQ(read.Weight(), 6) << c.version;
    EXPECT_EQ(read.color, c.color) << c.version;
    EXPECT_EQ(read.layer, c.layer) << c.version;
    EXPECT_EQ(read.tag, c.tag) << c.version;
    EXPECT_EQ(read.flags, c.flags) << c.version;
    EXPECT_EQ(read.objectId, c.objectId) << c.version;
    EXPECT_EQ(read.attributes ? read.attributes->Count() : 0, c.attributes) << c.version;
    if (c.version) {
      EXPECT_EQ(io.Position(), static_cast<long>(io.Bytes().size())) << c.version;
    }
  }
}

TEST(GObjectHeaderExchange, FileFlagsAndAttributes) {
  zoltest::OldFieldStream io;
  GObjectHeader h = Sample();
  h.attributes->Add("finish", "");
  GObjectHeader::Exchange(h, io.stream);  // written as version 3
  const Bytes bytes = io.Bytes();
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes[3], 9);  // flags 0x2000 and 0x0001
  io.Rewind();
  GObjectHeader read;
  EXPECT_EQ(GObjectHeader::Exchange(read, io.stream), 0);
  ASSERT_TRUE(read.attributes);
  ASSERT_EQ(read.attributes->Count(), 2u);
  EXPECT_EQ(read.attributes->Name(0), "part");
  EXPECT_EQ(read.attributes->Value(0), "A-12");
  EXPECT_EQ(read.attributes->Name(1), "finish");
  EXPECT_EQ(read.attributes->Value(1), "");
}

TEST(GObjectHeaderExchange, HostileAttributeCountsAreRefused) {
  const struct {
    const char* what;
    std::int16_t pairs, text;
    int result;
    bool list;
  } cases[] = {
      {"none", 0, 0, 0, false},
      {"negative pairs", -2, 4, -1, false},
      {"more pairs than bytes", 30000, 4, -1, false},
      {"text past 32 KiB", 1, 32760, -1, false},
  };
  for (const auto& c : cases) {
    Bytes b;
    zoltest::AppendPacked(b, 0);
    zoltest::AppendPacked(b, 0);
    zoltest::AppendPacked(b, c.pairs);
    zoltest::AppendPacked(b, c.text);
    b.insert(b.end(), 40000, 0x00);  // bytes enough for the text test
    zoltest::OldFieldStream io;
    io.Load(b);
    std::unique_ptr<AttributeList> list = std::make_unique<AttributeList>();
    EXPECT_EQ(ExchangeAttributeList(list, io.stream), c.result) << c.what;
    EXPECT_EQ(list != nullptr, c.list) << c.what;
  }
  AttributeList list;
  EXPECT_FALSE(list.Add(std::string(256, 'n'), "v"));  // past the reserve, and a name past 255
  ASSERT_TRUE(list.Reserve(1, 300));
  EXPECT_FALSE(list.Add(std::string(256, 'n'), "v"));
  EXPECT_TRUE(list.Add(std::string(255, 'n'), "v"));
}

// Entities of a plain kind, placed by the import context.
class ApplyAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentImport() = ImportContext();
    CurrentImport().targetList = &target;
    gLayers = &layers;
  }
  void TearDown() override {
    gLayers = nullptr;
    CurrentImport() = ImportContext();
    for (zolList* list : {&target, &other})
      for (int i = 0; i < list->Count(); ++i) delete static_cast<EntData*>(list->Get(i));
  }
  static EntData* NewEntity() {
    auto* e = new EntData();
    e->Header.Kind = 5;
    return e;
  }
  LayerClass layers{false, false};
  zolList target, other;
};

TEST_F(ApplyAttributesTest, HeaderBecomesTheEntitysProperties) {
  GObjectHeader h = Sample();
  h.flags |= HeaderFlag::kPen;
  const std::int16_t map[] = {0, 0, 300};
  h.layer = 2;
  CurrentImport().layersEnabled = true;
  CurrentImport().layerMap = map;
  CurrentImport().layerMapCount = 3;
  CurrentImport().modelIndex = 2;
  auto* e = NewEntity();
  ASSERT_TRUE(ApplyGraphicAttributes(e, h));
  RGBColor color;
  EntApi::GetColor(e, &color);
  EXPECT_EQ(color, OldColorToRGB(12));
  float weight = 0;
  EntApi::GetPenWeight(e, &weight);
  EXPECT_FLOAT_EQ(weight, static_cast<float>(OldPenWeights()[6]));
  std::uint8_t flagByte = 0;
  std::int16_t penFlag = 0;
  EntApi::GetFlagByte(e, &flagByte);
  EntApi::GetPenFlag(e, &penFlag);
  EXPECT_EQ(flagByte, 1);
  EXPECT_EQ(penFlag, 1);
  EXPECT_EQ(e->Header.LayerId, 300);  // layer ids past 255 are kept
  EXPECT_EQ(e->TagId, 2 * 65536 + 9);
  EXPECT_EQ(target.Count(), 1);

  // Outside the map: layer 0. A surface keeps its pattern and weight.
  h.layer = 7;
  h.code = RecordCode::kNurbsSurface;
  auto* surface = NewEntity();
  EntApi::SetPenWeight(surface, -0.5);
  ApplyGraphicAttributes(surface, h);
  EXPECT_EQ(surface->Header.LayerId, 0);
  EntApi::GetPenWeight(surface, &weight);
  EXPECT_FLOAT_EQ(weight, -0.5f);
}

TEST_F(ApplyAttributesTest, PlacementFollowsTheContext) {
  const GObjectHeader h = Sample();
  ImportContext& c = CurrentImport();
  c.collectList = &other;
  ApplyGraphicAttributes(NewEntity(), h);
  EXPECT_EQ(other.Count(), 1);
  c.collectList = nullptr;
  c.uniqueList = &other;
  auto* e = static_cast<EntData*>(other.Get(0));
  ApplyGraphicAttributes(e, h);  // already there: not appended twice
  EXPECT_EQ(other.Count(), 1);
  c.discardMode = 1;
  EXPECT_FALSE(ApplyGraphicAttributes(NewEntity(), h));  // deleted
  EXPECT_EQ(other.Count(), 1);
  c.uniqueList = nullptr;
  c.suppressAdd = 1;
  auto* kept = NewEntity();
  ApplyGraphicAttributes(kept, h);
  EXPECT_EQ(target.Count(), 0);
  delete kept;
}

}  // namespace
