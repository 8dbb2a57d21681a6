/*
 * Saves a layer table to a scratch stream, loads it into a second table and compares the two, in
 * the text form and in the binary form. Snapshots reduce a table to values that do not depend on
 * ids, so renumbered layers still compare equal. RoundTrip leaves the loaded table active in
 * gLayers, and TearDown puts the fixture's table back. Preset blocks are also written by hand to
 * feed the reader damaged input, and one test imports a section into a table that already holds
 * layers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/IdMapper.h"
#include "files/stream/ModelTextCodec.h"
#include "layer_fixture.h"

namespace {

// Identifies a layer by path instead of id, since loading may hand out new ids. The list keeps the
// walk order, so a changed sibling order also makes two snapshots differ.
struct LayerSnapshot {
  std::string path;
  int kind;
  std::uint32_t state;
  RGBColor color;
  std::uint8_t mode;
  bool ownPen;
  friend bool operator==(const LayerSnapshot&, const LayerSnapshot&) = default;
};

std::vector<LayerSnapshot> Snapshot(const LayerClass& t) {
  std::vector<LayerSnapshot> out;
  for (LayerId id = t.FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = t.NextLayer(id, kAllLayerKinds, true, kNoLayer)) {
    const LayerItem* item = t.GetLayerNode(id);
    char path[512];
    // LAYER_CURRENT is masked out, so equal snapshots say nothing about which layer is current;
    // the tests compare that separately by path.
    out.push_back({t.GetLayerPath(id, path, sizeof path, '/'), item->Kind(), item->state.Get() & ~LAYER_CURRENT,
                   item->color, item->mode, item->ownPen});
  }
  return out;
}

std::string LayerSectionPathOf(const LayerClass& t, LayerId id) {
  char path[512];
  const char* p = t.GetLayerPath(id, path, sizeof path, '/');
  // Building a std::string from a null pointer is undefined, so an id without a path yields a text
  // that fails the comparison instead.
  return p ? p : "<none>";
}

// Both forms of the model stream over a scratch file.
class LayerSectionTest : public LayerTableTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    LayerTableTest::SetUp();
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override {
    // Must come before loaded_.reset(), or gLayers would point at a destroyed table while the base
    // TearDown runs.
    gLayers = table_.get();
    loaded_.reset();
    LayerTableTest::TearDown();
  }
  short Kind() const { return GetParam(); }
  // Saves the active table, then loads the stream into a new empty one that
  // becomes the active table.
  bool RoundTrip(short saveVersion, short formatVersion) {
    // This call without a file is the preparing pass. The flat form needs it: Save at version 5
    // writes nothing and returns 0 if it was not done first.
    T().Save(nullptr, 0, saveVersion);
    T().Save(file_, Kind(), saveVersion);
    std::rewind(file_);
    ModelTextClose(nullptr);
    loaded_ = std::make_unique<LayerClass>(false, false);
    gLayers = loaded_.get();
    return loaded_->Load(file_, Kind(), nullptr, formatVersion, nullptr, true);
  }
  ScratchModelFile scratch_;
  // Initialised from scratch_, so it must stay declared after it.
  std::FILE* file_ = scratch_.file;
  std::unique_ptr<LayerClass> loaded_;
};

// The walk gives D, O, A, S, A-1, C, while O is created last; that is what puts its id out of tree
// order.
TEST_P(LayerSectionTest, TreeFormKeepsTheTreeItsStatesAndPresets) {
  // Ids out of tree order, so that loading must remap them.
  const LayerId d = T().CreateLayer("D", kRootLayer, false);
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId s = T().CreateSystemLayer("S", a, false);
  // With a null name the table makes one from the parent, here "A-1", which the path checks below
  // rely on. The last argument becomes the layer's mode.
  const LayerId b = T().CreateLayer(nullptr, a, false, 1);
  const LayerId c = T().CreateLayer("C", b, false);
  Pen pen;
  pen.SetColor(RGBColor{4, 5, 6});
  T().NewLayer(kLayerKindOther, "O", d, false, true, &pen, 0);
  T().SetLayerColor(a, RGBColor{10, 20, 30});
  T().SetLayerLocked(s, true);
  T().SetLayerState(d, false, LAYER_SHOWN);
  T().SetLayerSelectable(b, false);
  T().SetCurrentLayer(c);
  T().SetDimensionLayer(b);
  LayerPreset preset("Second");
  preset.SetShown(a, true);
  preset.SetCurrentLayer(b);
  T().AddPreset(preset);
  const std::vector<LayerSnapshot> before = Snapshot(T());

  ASSERT_TRUE(RoundTrip(10, 10));
  EXPECT_EQ(Snapshot(*loaded_), before);
  EXPECT_EQ(LayerSectionPathOf(*loaded_, loaded_->CurrentLayerId()), "A/A-1/C");
  EXPECT_EQ(LayerSectionPathOf(*loaded_, loaded_->GetDimensionLayer()), "A/A-1");
  ASSERT_EQ(loaded_->Presets().size(), 2u);
  const LayerPreset& second = loaded_->Presets()[1];
  EXPECT_EQ(second.GetName(), "Second");
  // A preset refers to layers by id, so its ids must be remapped with the tree; the path shows
  // that they were.
  EXPECT_EQ(LayerSectionPathOf(*loaded_, second.CurrentLayer()), "A/A-1");
  EXPECT_TRUE(second.IsShown(loaded_->FindLayerByName("A", false, kNoLayer)));
  const LayerId o = loaded_->FindLayerByNameEx("O", kLayerKindOther, true, kNoLayer);
  EXPECT_EQ(loaded_->LayerPen(o).GetColor(), (RGBColor{4, 5, 6}));
}

TEST_P(LayerSectionTest, OlderTreeFormsKeepTheLayers) {
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  T().CreateLayer("B", a, false);
  T().SetCurrentLayer(a);
  const std::vector<LayerSnapshot> before = Snapshot(T());
  ASSERT_TRUE(RoundTrip(8, 8));
  EXPECT_EQ(Snapshot(*loaded_), before);
  EXPECT_EQ(LayerSectionPathOf(*loaded_, loaded_->CurrentLayerId()), "A");
}

// Top and its 299 children make 300 user layers. The first 253 are Top and children 1 to 252, so
// Top-252 is found after loading and Top-253 is not. Child numbers start at 1, so ids[3] is Top-4.
TEST_P(LayerSectionTest, FlatFormHoldsTheFirst253UserLayers) {
  const LayerId top = T().CreateLayer("Top", kRootLayer, false);
  T().CreateSystemLayer("Sys", kRootLayer, false);
  std::vector<LayerId> ids;
  for (int i = 0; i < 299; ++i) ids.push_back(T().CreateLayer(nullptr, top, false));
  T().SetLayerLocked(ids[3], true);
  T().SetLayerState(ids[4], false, LAYER_SHOWN);
  T().SetCurrentLayer(ids[1]);

  ASSERT_TRUE(RoundTrip(5, 5));
  EXPECT_EQ(loaded_->CountLayers(kUserLayers, true, kNoLayer), 253);
  EXPECT_EQ(loaded_->CountLayers(kLayerKindSystem, true, kNoLayer), 0) << "system layers have no slot";
  const LayerId first = loaded_->FindLayerByName("Top", false, kNoLayer);
  ASSERT_NE(first, kNoLayer);
  // The flat form has no nesting: a child comes back directly under the root with its old
  // backslash path as its name, which is why a search that is not deep finds it.
  EXPECT_NE(loaded_->FindLayerByName("Top\\Top-252", false, kNoLayer), kNoLayer);
  EXPECT_EQ(loaded_->FindLayerByName("Top\\Top-253", false, kNoLayer), kNoLayer);
  EXPECT_TRUE(loaded_->TestLayerState(loaded_->FindLayerByName("Top\\Top-4", false, kNoLayer), LAYER_LOCKED));
  EXPECT_FALSE(loaded_->TestLayerState(loaded_->FindLayerByName("Top\\Top-5", false, kNoLayer), LAYER_SHOWN));
  EXPECT_EQ(LayerSectionPathOf(*loaded_, loaded_->CurrentLayerId()), "Top\\Top-2");
}

TEST_P(LayerSectionTest, FlatFormIsWrittenOnlyAfterItWasPrepared) {
  T().CreateLayer("A", kRootLayer, false);
  EXPECT_EQ(T().Save(file_, Kind(), 5), 0);
  EXPECT_EQ(std::ftell(file_), 0);
}

// A presets block whose records cannot all be read fails the section.
TEST_P(LayerSectionTest, DamagedPresetsFailCleanly) {
  struct Case {
    const char* what;
    std::int32_t count;
    short version;
    bool truncate;
  } cases[] = {
      {"count beyond the file", 0x7FFFFFF0, 1, false},
      {"negative count", -3, 1, false},
      {"bad record version", 1, 0, false},
      {"record cut short", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* f = std::tmpfile();
    ModelTextClose(nullptr);
    ModelWriteStdString(f, Kind(), "Current");
    // The first case claims 2147483632 records where a single one follows.
    ModelWriteInt(f, Kind(), c.count);
    ModelWriteShort(f, Kind(), c.version);
    ModelWriteStdString(f, Kind(), "Only");
    ModelWriteLong(f, Kind(), 1);
    ModelWriteInt(f, Kind(), 1);
    ModelWriteLong(f, Kind(), 1);
    // Without the view data the stream ends in the middle of the record.
    if (!c.truncate) ViewData().Write(f, Kind());
    std::rewind(f);
    IdMapper mapper;
    EXPECT_FALSE(T().ReadPresets(f, Kind(), mapper));
    // In the first case one sound record precedes the end of the stream, so a preset kept from a
    // failed read would show up here.
    EXPECT_TRUE(T().Presets().empty());
    std::fclose(f);
  }
  // The same block, sound, reads.
  std::FILE* f = std::tmpfile();
  ModelWriteStdString(f, Kind(), "");
  ModelWriteInt(f, Kind(), 1);
  LayerPreset("Only").Write(f, Kind());
  std::rewind(f);
  EXPECT_TRUE(T().ReadPresets(f, Kind(), IdMapper()));
  EXPECT_EQ(T().Presets().size(), 1u);
  std::fclose(f);
}

TEST_P(LayerSectionTest, ImportGathersTheLayersUnderTheImportName) {
  T().CreateLayer("A", kRootLayer, false);
  T().Save(file_, Kind(), 10);
  std::rewind(file_);
  ModelTextClose(nullptr);
  MakeDefaults();
  T().CreateLayer("Part", kRootLayer, false);
  // The table already has a "Part", so the layer that gathers the import is named "Part0", and the
  // imported A becomes its direct child.
  ASSERT_TRUE(T().Load(file_, Kind(), nullptr, 10, "Part", true));
  const LayerId import = T().FindLayerByName("Part0", false, kNoLayer);
  ASSERT_NE(import, kNoLayer);
  EXPECT_NE(T().FindLayerByName("A", false, import), kNoLayer);
}

INSTANTIATE_TEST_SUITE_P(Forms, LayerSectionTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
